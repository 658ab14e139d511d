#include "conversion/run_conversion.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "conversion/input_lines.h"
#include "conversion/line_converter.h"

namespace skeda {
namespace {

constexpr char16_t kNoTargetMessage[] =
    u"please enter name of receiving application (see taskbar)!";
constexpr char16_t kOverflowMessage[] = u"Overflow - please export to file!";
// The line that the lead-in and the lead-out are expanded with.
constexpr char16_t kFixedLine[] = u"don't use fields here";

Text FileMessage(TextView what, const std::string& name, const FileError& error) {
  Text message(what);
  message += FromUtf8(name);
  message += u": ";
  message += FromUtf8(error.reason);
  return message;
}

// The iterator before the first line: the start value minus one, rounded after the
// subtraction. A start value beyond 16 bits is taken at the nearest limit; the iterator
// itself has 64 bits, so the smallest start still gets its "minus one".
std::int64_t IteratorBeforeFirstLine(TextView start) {
  const double value =
      std::clamp(ReadLeadingNumber(start), double{std::numeric_limits<std::int16_t>::min()},
                 double{std::numeric_limits<std::int16_t>::max()});
  return static_cast<std::int64_t>(RoundHalfEven(value - 1.0));
}

// Hands the output box over and clears it when the whole text was typed. The text is copied
// first: the window processes events while it is typed.
bool HandOver(const ConversionContext& context, const HandOverOperation& hand_over) {
  const Text text = context.output_box.GetText();
  if (!hand_over(text)) return false;
  context.output_box.SetText({});
  return true;
}

// The whole input text as one block, asked for when the run first reads it.
class WholeText final : public InputSource {
 public:
  explicit WholeText(const InputOperation& input) : input_(input) {}
  bool NextBlock(TextView* block, bool* continues) override {
    if (taken_) return false;
    taken_ = true;
    input_text_ = input_();
    *block = input_text_.text;
    *continues = false;
    return true;
  }
  char16_t CellTab() const override { return input_text_.cell_tab; }

 private:
  const InputOperation& input_;
  ConversionInput input_text_;
  bool taken_ = false;
};

}  // namespace

void RunConversion(const ConversionContext& context, const InputOperation& input,
                   const HandOverOperation& hand_over) {
  WholeText text(input);
  RunConversion(context, text, hand_over);
}

void RunConversion(const ConversionContext& context, InputSource& input,
                   const HandOverOperation& hand_over) {
  const MacroDefinition& definition = context.definition;
  context.distinct_list.Clear();

  // The check of the target comes before the export file is opened, so that a run which does
  // nothing never empties the export file.
  if (context.options.send_directly && definition.target_application.empty()) {
    context.messages.Show(Text(kNoTargetMessage));
    context.focus.MoveTo(FocusTarget::kTargetApplication);
    return;
  }

  ConversionState state;
  std::unique_ptr<ExportWriter> export_file;
  if (context.options.export_to_file) {
    FileError error;
    std::unique_ptr<OutputFile> file = context.export_destination.Open(&error);
    if (!file) {
      context.messages.Show(
          FileMessage(u"can't create ", context.export_destination.Name(), error));
      return;
    }
    export_file = std::make_unique<ExportWriter>(std::move(file));
    state.export_handle = export_file.get();
  }

  Text separators = definition.line_separators;
  if (definition.tab_separates_lines) separators.push_back(u'\t');

  context.busy.Show();
  context.output_box.SetText({});
  LineConverter converter(definition, context.distinct_list, context.output_box,
                          context.expansion_bound);
  converter.ConvertLine(kFixedLine, state, kLeadIn);

  state.iterator = IteratorBeforeFirstLine(definition.iterator_start);
  // A skip value beyond 16 bits is taken at the nearest limit.
  state.skip_remaining = ReadInt16(definition.skip_lines);

  InputLines lines(input, separators);
  TextView line;
  while (lines.Next(&line)) {
    state.cell_tab = input.CellTab();
    if (state.skip_remaining > 0) {
      --state.skip_remaining;
    } else {
      ++state.iterator;
      converter.ConvertLine(line, state, kIteration);
    }
    if (!export_file && context.output_box.GetText().size() > kOutputSizeLimit) {
      context.messages.Show(Text(kOverflowMessage));
      break;
    }
    if (context.options.send_directly && !HandOver(context, hand_over)) break;
  }

  converter.ConvertLine(kFixedLine, state, kLeadOut);
  if (context.options.send_directly) HandOver(context, hand_over);

  FileStatus status;
  if (export_file) status = export_file->Close();
  context.busy.Hide();
  // A write that failed during the run (a full disk) is reported, never taken for success.
  if (status)
    context.messages.Show(FileMessage(u"can't write ", context.export_destination.Name(), *status));
}

}  // namespace skeda
