#include "platform/line_ends.h"

namespace skeda {
namespace {

template <typename Char>
bool EndsCell(Char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

// The position of the closing quote of a quoted cell that opens at `open`, or npos when the
// cell is not quoted. The scan stops at the first quote that is not doubled, so each
// character is looked at a bounded number of times.
template <typename Char>
std::size_t ClosingQuote(std::basic_string_view<Char> text, std::size_t open) {
  std::size_t i = open + 1;
  for (;;) {
    std::size_t quote = text.find(Char{'"'}, i);
    if (quote == text.npos) return text.npos;
    if (quote + 1 < text.size() && text[quote + 1] == '"') {
      i = quote + 2;
      continue;
    }
    if (quote + 1 == text.size() || EndsCell(text[quote + 1])) return quote;
    return text.npos;
  }
}

template <typename Char>
std::basic_string<Char> SystemLineEnds(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  out.reserve(text.size() + text.size() / 16);
  std::size_t i = 0;
  bool cell_start = true;
  while (i < text.size()) {
    if (cell_start && text[i] == '"') {
      std::size_t close = ClosingQuote(text, i);
      if (close != text.npos) {
        out.append(text.substr(i, close + 1 - i));
        i = close + 1;
        cell_start = false;
        continue;
      }
    }
    Char c = text[i];
    if (c == '\n' && (i == 0 || text[i - 1] != '\r')) {
      out.push_back(Char{'\r'});
    }
    out.push_back(c);
    cell_start = EndsCell(c);
    ++i;
  }
  return out;
}

}  // namespace

Text ToSystemLineEnds(TextView text) {
  return SystemLineEnds(text);
}

std::string ToSystemLineEnds(std::string_view bytes) {
  return SystemLineEnds(bytes);
}

Text ToLinuxLineEnds(TextView text) {
  Text out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace skeda
