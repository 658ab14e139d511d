#include "base/line_ends.h"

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
  // The text goes over in runs that end where a CR is put in.
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // Here a cell begins: only its first character can open a quoted cell.
    if (text[i] == '"') {
      std::size_t close = ClosingQuote(text, i);
      if (close != text.npos) i = close + 1;
    }
    while (i < text.size() && !EndsCell(text[i])) ++i;
    if (i == text.size()) break;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      out.append(text.substr(copied, i - copied));
      out.push_back(Char{'\r'});
      copied = i;
    }
    ++i;
  }
  out.append(text.substr(copied));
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
