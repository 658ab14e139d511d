/*
 * Splits text at CR LF pairs only, to find the caret's column and to rebuild the text line by line
 * with spaces added or characters cut.
 */
#include "workspace/line_shift.h"

#include <algorithm>

#include "base/text_find.h"

namespace skeda {
namespace {

// Offset of the CR of the first CR LF at or after from, or npos.
std::size_t FindLineBreak(TextView text, std::size_t from) {
  for (std::size_t cr = FindUnit(text, u'\r', from); cr != TextView::npos;
       cr = FindUnit(text, u'\r', cr + 1)) {
    // A lone CR or LF stays inside its line.
    if (cr + 1 < text.size() && text[cr + 1] == u'\n') return cr;
  }
  return TextView::npos;
}

}  // namespace

std::size_t CaretColumn(TextView text, std::size_t caret) {
  if (caret <= 1) return caret;
  const std::size_t cr = text.substr(0, caret).rfind(u"\r\n");
  // In "ab\r\ncde" with the caret at 6, cr is 2 and the column 6 - 2 - 2 = 2.
  return cr == TextView::npos ? caret : caret - cr - 2;
}

std::optional<Text> ShiftLines(TextView text, std::ptrdiff_t shift) {
  const auto spaces = static_cast<std::size_t>(std::max<std::ptrdiff_t>(shift, 0));
  // At most one of spaces and cut is nonzero: a shift of -3 gives 0 and 3.
  const auto cut = static_cast<std::size_t>(-std::min<std::ptrdiff_t>(shift, 0));
  Text result;
  result.reserve(std::min(kOutputSizeLimit, text.size() + spaces));
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = FindLineBreak(text, start);
    const std::size_t end = cr == TextView::npos ? text.size() : cr;
    TextView line = text.substr(start, end - start);
    line.remove_prefix(std::min(cut, line.size()));
    if (!result.empty()) result += u"\r\n";
    // Checked before appending, so the result never passes the limit.
    if (result.size() + spaces + line.size() > kOutputSizeLimit) return std::nullopt;
    result.append(spaces, u' ');
    result.append(line);
    if (cr == TextView::npos || cr + 2 == text.size()) return result;
    start = cr + 2;
  }
}

}  // namespace skeda
