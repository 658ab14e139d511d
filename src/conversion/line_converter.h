// The expansion of one input line into one result, and its emission.
#pragma once

#include "conversion/code_expansion.h"
#include "conversion/conversion_state.h"
#include "conversion/distinct_list.h"
#include "conversion/line_fields.h"
#include "definitions/macro_definition.h"
#include "platform/text_box.h"

namespace skeda {

class LineConverter {
 public:
  // Reads the definition's fields each time it uses them.
  LineConverter(const MacroDefinition& definition, DistinctList& distinct_list, TextBox& output_box,
                ExpansionBound bound = {})
      : definition_(definition),
        distinct_list_(distinct_list),
        output_box_(output_box),
        expander_(bound) {}
  LineConverter(const LineConverter&) = delete;
  LineConverter& operator=(const LineConverter&) = delete;

  // Fills template 0, 1 or 2 with the line's fields and emits the result to the state's
  // export file, or else to the end of the output box. A line without content in fields 1..7,
  // or a result that is not new, emits nothing.
  void ConvertLine(TextView line, const ConversionState& state, TemplateIndex index);

 private:
  const MacroDefinition& definition_;
  DistinctList& distinct_list_;
  TextBox& output_box_;
  LineFields fields_;
  CodeExpander expander_;
};

}  // namespace skeda
