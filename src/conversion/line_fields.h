// The fields of one input line.
#pragma once

#include <array>

#include "base/text.h"
#include "definitions/macro_definition.h"

namespace skeda {

class LineFields {
 public:
  // Cuts the line at every TAB and every character of the field separators; pieces 1..9 become
  // fields 1..9, further pieces are dropped. Fields 1..7 are cleaned and put in their case
  // mode. A cell_tab other than 0 stands for a TAB inside a field and becomes one. True when
  // one of fields 1..7 holds text afterwards.
  bool Cut(TextView line, TextView field_separators, const std::array<CaseMode, 7>& case_modes,
           char16_t cell_tab = 0);
  // Field 1..9 of the line last cut; valid while the line and this object stay unchanged.
  TextView Field(int number) const { return fields_[static_cast<std::size_t>(number - 1)]; }

 private:
  // Turns the stand-in for a TAB inside a cell back into TAB in the first `count` fields.
  void RestoreCellTabs(std::size_t count, char16_t cell_tab);

  // Parts of the line, or of storage_ where cleaning, a case mode or a cell's TAB made a new
  // text.
  std::array<TextView, 9> fields_;
  std::array<Text, 9> storage_;
  Text separators_;
};

}  // namespace skeda
