/*
 * Orders definition names and keeps them sorted in a vector, with a selected index that moves
 * along when an insertion shifts its entry.
 */
#include "definitions/definition_list.h"

#include <algorithm>

namespace skeda {

bool DefinitionNameLess(TextView a, TextView b) {
  const Text folded_a = SimpleCaseFold(a);
  const Text folded_b = SimpleCaseFold(b);
  // Names that fold alike fall through to the plain comparison, which puts "ABC" before "abc".
  if (folded_a != folded_b) return folded_a < folded_b;
  return a < b;
}

int InMemoryDefinitionList::Add(const Text& entry) {
  auto place =
      std::upper_bound(entries_.begin(), entries_.end(), entry,
                       [](const Text& a, const Text& b) { return DefinitionNameLess(a, b); });
  // Taken before the insertion, which may invalidate the iterator.
  const int index = static_cast<int>(place - entries_.begin());
  entries_.insert(place, entry);
  // With entry 2 selected, an insertion at 2 or before makes it 3; -1 is below every index and
  // stays.
  if (selected_ >= index) ++selected_;
  return index;
}

int InMemoryDefinitionList::Count() const {
  return static_cast<int>(entries_.size());
}

Text InMemoryDefinitionList::Entry(int index) const {
  return entries_.at(static_cast<std::size_t>(index));
}

int InMemoryDefinitionList::SelectedIndex() const {
  return selected_;
}

void InMemoryDefinitionList::Select(int index) {
  selected_ = index;
}

}  // namespace skeda
