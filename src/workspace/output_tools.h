// The buttons that work on the output box's whole text: indent, insert, copy, clear, open.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/text.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/text_box.h"

namespace skeda {

// The indent buttons in the order of their control array.
enum class IndentDirection { kRight = 0, kLeft = 1 };

class OutputTools {
 public:
  // clipboard_input gives the text "&Insert" puts into the box; the export file is "macro.txt"
  // in the application folder.
  OutputTools(TextBox& output_box, Clipboard& clipboard, MessageBox& messages, Launcher& launcher,
              std::function<Text()> clipboard_input, const std::string& application_folder);
  OutputTools(const OutputTools&) = delete;
  OutputTools& operator=(const OutputTools&) = delete;

  // "Indent (&+)" / "Indent (&-)": shifts every line by the caret's column; nothing when the box
  // is empty or the caret stands at a line start.
  void Indent(IndentDirection direction);
  // Shifts every line right (shift > 0) or left (shift < 0) and focuses the box; "Overflow"
  // when the result would pass 63000 characters, leaving the box as it was.
  void IndentLines(std::ptrdiff_t shift);
  // "&Insert": replaces the text by the clipboard input with DOS umlauts repaired; the caret goes
  // before the first non-blank character among the first 999.
  void Insert();
  // "&Text C/AL": Insert, Indent (&-), Copy.
  void InsertUnindentCopy();
  // "c&opy": puts the whole text on the clipboard; the focus stays.
  void Copy();
  // "Clear": empties the box and focuses it.
  void Clear();
  // "Open it": opens the export file in the text editor; a message when that fails.
  void OpenExportFile();

 private:
  TextBox& output_box_;
  Clipboard& clipboard_;
  MessageBox& messages_;
  Launcher& launcher_;
  std::function<Text()> clipboard_input_;
  std::string export_file_;
};

}  // namespace skeda
