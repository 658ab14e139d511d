#include <cstdint>

#include "conversion/clipboard_table.h"

namespace skeda {
namespace {

// The text of UTF-16 bytes (of an even count) in the given order.
Text FromUtf16(std::string_view bytes, bool big_endian) {
  Text text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    text.push_back(static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first));
  }
  return text;
}

// Calc writes the format in UTF-16 of the machine's order, without a byte order mark; its
// rows end with a line end, so UTF-16 always holds a NUL. Nothing for UTF-16 of an odd length.
std::optional<Text> DecodeTsvc(std::string_view bytes) {
  const bool little = bytes.starts_with("\xFF\xFE");
  if (little || bytes.starts_with("\xFE\xFF")) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    return FromUtf16(bytes.substr(2), !little);
  }
  if (bytes.find('\0') != std::string_view::npos) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    return FromUtf16(bytes, false);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return FromUtf8(bytes);
}

bool EndsCell(char16_t c) {
  return c == u'\t' || c == u'\r' || c == u'\n';
}

// The length of the line end at i: CR LF, CR or LF.
std::size_t LineEndAt(TextView text, std::size_t i) {
  if (i >= text.size()) return 0;
  if (text[i] == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
  return text[i] == u'\n' ? 1 : 0;
}

// The quoted cell that opens at `open`: its text, and the position behind its closing quote.
// Calc quotes exactly the cells that hold a TAB or a line break, so a cell in quotes without
// one (`"quoted"`, `""`) is a cell of its own text, quotes and all.
std::optional<std::size_t> QuotedCell(TextView text, std::size_t open, Text& cell) {
  cell.clear();
  bool holds_separator = false;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] != u'"') {
      holds_separator = holds_separator || EndsCell(text[i]);
      cell.push_back(text[i]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == u'"') {
      cell.push_back(u'"');
      ++i;
      continue;
    }
    if (!holds_separator || (i + 1 < text.size() && !EndsCell(text[i + 1]))) return std::nullopt;
    return i + 1;
  }
  return std::nullopt;
}

// A cell's line breaks as LF.
Text WithLineFeeds(TextView cell) {
  Text out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == u'\r') {
      if (i + 1 < cell.size() && cell[i + 1] == u'\n') ++i;
      out.push_back(u'\n');
    } else {
      out.push_back(cell[i]);
    }
  }
  return out;
}

}  // namespace

std::optional<ClipboardTable> ReadTsvcTable(std::string_view bytes) {
  const std::optional<Text> decoded = DecodeTsvc(bytes);
  if (!decoded || decoded->empty()) return std::nullopt;
  const Text& text = *decoded;
  ClipboardTable table(1);
  Text quoted;
  std::size_t i = 0;
  for (;;) {
    // Here a cell begins.
    std::vector<Text>& row = table.back();
    std::optional<std::size_t> behind;
    if (i < text.size() && text[i] == u'"') behind = QuotedCell(text, i, quoted);
    if (behind) {
      row.push_back(WithLineFeeds(quoted));
      i = *behind;
    } else {
      const std::size_t start = i;
      while (i < text.size() && !EndsCell(text[i])) ++i;
      row.emplace_back(TextView(text).substr(start, i - start));
    }
    if (i == text.size()) break;
    if (text[i] == u'\t') {
      ++i;
      continue;
    }
    i += LineEndAt(text, i);
    // The line end of the last row ends the text; it opens no row.
    if (i == text.size()) break;
    table.emplace_back();
  }
  return table;
}

}  // namespace skeda
