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
  // mode. True when one of fields 1..7 holds text afterwards.
  bool Cut(TextView line, TextView field_separators, const std::array<CaseMode, 7>& case_modes);
  // Field 1..9 of the line last cut; valid while the line and this object stay unchanged.
  TextView Field(int number) const { return fields_[static_cast<std::size_t>(number - 1)]; }

 private:
  // Parts of the line, or of storage_ where cleaning or a case mode made a new text.
  std::array<TextView, 9> fields_;
  std::array<Text, 7> storage_;
  Text separators_;
};

}  // namespace skeda
