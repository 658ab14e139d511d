#include "workspace/output_tools.h"

#include <algorithm>

#include "base/files.h"
#include "workspace/dos_umlauts.h"
#include "workspace/line_shift.h"

namespace skeda {
namespace {

// "&Insert" looks for the first non-blank character among this many.
constexpr std::size_t kInsertCaretReach = 999;

}  // namespace

OutputTools::OutputTools(TextBox& output_box, Clipboard& clipboard, MessageBox& messages,
                         Launcher& launcher, std::function<Text()> clipboard_input,
                         const std::string& application_folder)
    : output_box_(output_box),
      clipboard_(clipboard),
      messages_(messages),
      launcher_(launcher),
      clipboard_input_(std::move(clipboard_input)),
      export_file_(JoinPath(application_folder, kExportFileName)) {}

void OutputTools::Indent(IndentDirection direction) {
  const Text& text = output_box_.GetText();
  if (text.empty()) return;
  // A column past 32767 shifts by the real column: to the right that always overflows, since
  // the caret's line gets as many spaces as it has characters.
  const auto column = static_cast<std::ptrdiff_t>(CaretColumn(text, output_box_.SelStart()));
  if (column == 0) return;
  IndentLines(direction == IndentDirection::kRight ? column : -column);
}

void OutputTools::IndentLines(std::ptrdiff_t shift) {
  if (std::optional<Text> shifted = ShiftLines(output_box_.GetText(), shift)) {
    output_box_.SetText(std::move(*shifted));
  } else {
    messages_.Show(u"Overflow");
  }
  output_box_.SetFocus();
}

void OutputTools::Insert() {
  output_box_.SetText(FromDosUmlauts(clipboard_input_()));
  const TextView head = TextView(output_box_.GetText()).substr(0, kInsertCaretReach);
  const auto first = std::find_if(head.begin(), head.end(), [](char16_t c) { return c > u' '; });
  if (first != head.end()) output_box_.SetSelection(first - head.begin(), 0);
  output_box_.SetFocus();
}

void OutputTools::InsertUnindentCopy() {
  Insert();
  Indent(IndentDirection::kLeft);
  Copy();
}

void OutputTools::Copy() {
  clipboard_.SetText(output_box_.GetText());
}

void OutputTools::Clear() {
  output_box_.SetText(Text());
  output_box_.SetFocus();
}

void OutputTools::OpenExportFile() {
  if (FileStatus status = launcher_.OpenInEditor(export_file_)) {
    // The editor's own start is not checked by the command; a failed start is not silent.
    messages_.Show(u"can't open " + FromUtf8(export_file_) + u" in the text editor: " +
                   FromUtf8(status->reason));
  }
}

}  // namespace skeda
