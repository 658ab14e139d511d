// The table formats of the clipboard: rows of cells as a spreadsheet or a web page copied them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace skeda {

// Rows of cells; a cell's line breaks are LF.
using ClipboardTable = std::vector<std::vector<Text>>;

// The MIME types of the table formats, in the order they are tried.
inline constexpr char kTsvcFormat[] = "application/x-libreoffice-tsvc";
inline constexpr char kHtmlFormat[] = "text/html";

// The cells of a spreadsheet's TSV with quoted cells: TAB between cells, a line end between
// rows, a cell that holds a TAB or a line break in double quotes with its quotes doubled. The
// bytes are UTF-16 (little-endian unless a byte order mark says otherwise) when they hold a NUL,
// else UTF-8. A cell in quotes that holds neither is a cell of its own text, quotes and all, as
// Calc writes it. Nothing when the text is empty or its UTF-16 has an odd byte.
std::optional<ClipboardTable> ReadTsvcTable(std::string_view bytes);

// The cells of the one <table> of an HTML document, its text as a browser renders it. Nothing
// when the document holds no table, more than one, a table without rows, or text that it shows
// outside the table's cells.
std::optional<ClipboardTable> ReadHtmlTable(std::string_view bytes);

}  // namespace skeda
