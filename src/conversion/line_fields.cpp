#include "conversion/line_fields.h"

#include <algorithm>

#include "base/text_find.h"
#include "conversion/field_cleaning.h"

namespace skeda {

bool LineFields::Cut(TextView line, TextView field_separators,
                     const std::array<CaseMode, 7>& case_modes, char16_t cell_tab) {
  fields_.fill(TextView());
  const bool tab_only = field_separators.empty();
  if (!tab_only) {
    separators_.assign(1, u'\t');
    separators_.append(field_separators);
  }

  // The pieces first: fields 1..9 are parts of the line, the rest of it is not looked at.
  std::size_t count = 0;
  for (TextView rest = line;;) {
    const std::size_t cut = tab_only ? FindUnit(rest, u'\t') : rest.find_first_of(separators_);
    fields_[count++] = rest.substr(0, cut);
    if (cut == TextView::npos || count == fields_.size()) break;
    rest.remove_prefix(cut + 1);
  }

  // Every line but the first begins with the LF of the CR LF in front; one search over
  // fields 1..7 tells whether one of them holds another.
  const std::size_t cleaned_count = std::min<std::size_t>(count, 7);
  const TextView last = fields_[cleaned_count - 1];
  const TextView cleaned =
      line.substr(0, static_cast<std::size_t>(last.data() + last.size() - line.data()));
  const std::size_t leading_line_feeds = cleaned.find_first_not_of(u'\n');
  const bool may_hold_line_feeds = leading_line_feeds != TextView::npos &&
                                   FindUnit(cleaned, u'\n', leading_line_feeds) != TextView::npos;

  bool has_content = false;
  for (std::size_t number = 0; number < cleaned_count; ++number) {
    Text& storage = storage_[number];
    TextView field = CleanFieldView(fields_[number], storage, may_hold_line_feeds);
    if (static_cast<int>(case_modes[number]) > 0) {
      PutInCaseMode(field, case_modes[number], storage);
      field = storage;
    }
    fields_[number] = field;
    has_content = has_content || !field.empty();
  }
  if (cell_tab != 0) RestoreCellTabs(count, cell_tab);
  return has_content;
}

void LineFields::RestoreCellTabs(std::size_t count, char16_t cell_tab) {
  for (std::size_t number = 0; number < count; ++number) {
    const TextView field = fields_[number];
    if (FindUnit(field, cell_tab) == TextView::npos) continue;
    // The field may be a view of its storage: the TABs go into a copy first.
    Text restored(field);
    std::replace(restored.begin(), restored.end(), cell_tab, u'\t');
    storage_[number] = std::move(restored);
    fields_[number] = storage_[number];
  }
}

}  // namespace skeda
