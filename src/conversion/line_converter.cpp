#include "conversion/line_converter.h"

namespace skeda {

void LineConverter::ConvertLine(TextView line, const ConversionState& state, TemplateIndex index) {
  if (!fields_.Cut(line, definition_.field_separators, definition_.case_modes, state.cell_tab))
    return;
  const Text& result = expander_.Expand(definition_.templates[static_cast<std::size_t>(index)],
                                        CodeValues{fields_, definition_.constants, state.iterator});
  if (!IsNewResult(definition_, distinct_list_, result)) return;
  if (state.export_handle) {
    state.export_handle->Write(result);
  } else {
    output_box_.AppendText(result);
  }
}

}  // namespace skeda
