#include "conversion/table_input.h"

#include <algorithm>

#include "base/text_find.h"

namespace skeda {
namespace {

// Unicode keeps these noncharacters for a program's own use: no producer writes them into a
// table, so one of them can stand for a TAB inside a cell.
constexpr char16_t kFirstStandIn = u'\uFDD0';
constexpr char16_t kLastStandIn = u'\uFDEF';

// The rows of the plain text: its CR LF count, and one more unless it ends with a line end.
std::size_t PlainRowCount(TextView text) {
  std::size_t rows = 0;
  for (std::size_t at = text.find(u"\r\n"); at != TextView::npos; at = text.find(u"\r\n", at + 2))
    ++rows;
  if (!text.ends_with(u"\r\n")) ++rows;
  return rows;
}

// The stand-in for a TAB inside a cell: 0 when no cell holds a TAB, a space when every
// noncharacter is taken.
char16_t CellTabStandIn(const ClipboardTable& table) {
  bool tab = false;
  std::uint32_t taken = 0;
  for (const std::vector<Text>& row : table) {
    for (const Text& cell : row) {
      for (char16_t c : cell) {
        tab = tab || c == u'\t';
        if (c >= kFirstStandIn && c <= kLastStandIn)
          taken |= std::uint32_t{1} << (c - kFirstStandIn);
      }
    }
  }
  if (!tab) return 0;
  for (char16_t c = kFirstStandIn; c <= kLastStandIn; ++c) {
    if (!(taken & std::uint32_t{1} << (c - kFirstStandIn))) return c;
  }
  return u' ';
}

}  // namespace

std::optional<ConversionInput> TableInput(const ClipboardTable& table, TextView plain_text) {
  const bool breaks = std::any_of(table.begin(), table.end(), [](const std::vector<Text>& row) {
    return std::any_of(row.begin(), row.end(),
                       [](const Text& cell) { return FindUnit(cell, u'\n') != TextView::npos; });
  });
  if (!breaks && !plain_text.empty() && PlainRowCount(plain_text) != table.size())
    return std::nullopt;

  const char16_t stand_in = CellTabStandIn(table);
  ConversionInput input({}, stand_in == u' ' ? 0 : stand_in);
  Text& text = input.text;
  for (std::size_t r = 0; r < table.size(); ++r) {
    if (r > 0) text += u"\r\n";
    const std::vector<Text>& row = table[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += u'\t';
      const std::size_t start = text.size();
      text += row[c];
      if (stand_in)
        std::replace(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), u'\t',
                     stand_in);
    }
  }
  if (plain_text.ends_with(u"\r\n")) text += u"\r\n";
  return input;
}

}  // namespace skeda
