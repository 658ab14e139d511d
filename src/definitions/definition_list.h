// The sorted drop-down list of definition names.
#pragma once

#include <vector>

#include "base/text.h"

namespace skeda {

// The list's order: alphabetical without regard to letter case; names that differ only in
// case are ordered by their code units, so the order never depends on the folder listing.
bool DefinitionNameLess(TextView a, TextView b);

class DefinitionList {
 public:
  DefinitionList() = default;
  DefinitionList(const DefinitionList&) = delete;
  DefinitionList& operator=(const DefinitionList&) = delete;
  virtual ~DefinitionList() = default;
  // Adds an entry at its sorted place, behind equal ones; returns its index. The selected
  // entry stays selected.
  virtual int Add(const Text& entry) = 0;
  // Number of entries.
  virtual int Count() const = 0;
  // Text of the entry at an index 0..Count()-1.
  virtual Text Entry(int index) const = 0;
  // Index of the selected entry, -1 when none is selected.
  virtual int SelectedIndex() const = 0;
  // Selects the entry at an index 0..Count()-1 without loading it or any other side effect.
  virtual void Select(int index) = 0;
};

// The list without a window, for the core and its tests.
class InMemoryDefinitionList final : public DefinitionList {
 public:
  int Add(const Text& entry) override;
  int Count() const override;
  Text Entry(int index) const override;
  int SelectedIndex() const override;
  void Select(int index) override;

 private:
  std::vector<Text> entries_;
  int selected_ = -1;
};

}  // namespace skeda
