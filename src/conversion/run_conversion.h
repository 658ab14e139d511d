// The conversion run: the input cut into lines, each expanded, between lead-in and lead-out.
#pragma once

#include <functional>

#include "conversion/code_expansion.h"
#include "conversion/conversion_input.h"
#include "conversion/conversion_state.h"
#include "conversion/distinct_list.h"
#include "conversion/export_destination.h"
#include "conversion/input_lines.h"
#include "definitions/macro_definition.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/text_box.h"

namespace skeda {

// Gives the input text of a run.
using InputOperation = std::function<ConversionInput()>;
// Types a text into the target application; false when it stopped early.
using HandOverOperation = std::function<bool(const Text&)>;

// What a run works with. The definition and the options are read by reference: a run takes
// the line separators, start, skip and export option once, everything else when it uses it.
struct ConversionContext {
  const MacroDefinition& definition;
  const RunOptions& options;
  DistinctList& distinct_list;
  TextBox& output_box;
  MessageBox& messages;
  Focus& focus;
  BusyIndicator& busy;
  ExportDestination& export_destination;
  ExpansionBound expansion_bound{};
};

// Runs one conversion: lead-in, every input line, lead-out, to the output box or the export
// file, handing the output box over after every line when sending directly.
void RunConversion(const ConversionContext& context, const InputOperation& input,
                   const HandOverOperation& hand_over);
// The same over an input that comes in blocks.
void RunConversion(const ConversionContext& context, InputSource& input,
                   const HandOverOperation& hand_over);

}  // namespace skeda
