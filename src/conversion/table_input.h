// A table format of the clipboard as the input text of a run, and whether it is the selection
// that the plain text holds.
#pragma once

#include <optional>

#include "base/text.h"
#include "conversion/clipboard_table.h"
#include "conversion/conversion_input.h"

namespace skeda {

// The rows with CR LF between them and TAB between their cells; a cell's line breaks stay LF, as
// in a quoted cell of the plain text. A TAB inside a cell is a stand-in character that no cell
// holds, or a space where every stand-in is taken. The text ends with CR LF when the plain text
// (lines ended by CR LF) ends with a line end. Nothing when the plain text holds another
// selection: no cell holds a line break and the row counts differ. An empty plain text holds no
// selection to compare with.
std::optional<ConversionInput> TableInput(const ClipboardTable& table, TextView plain_text);

}  // namespace skeda
