#include "platform/line_ends.h"

namespace skeda {
namespace {

bool EndsCell(char16_t c) {
  return c == u'\t' || c == u'\r' || c == u'\n';
}

// The position of the closing quote of a quoted cell that opens at `open`, or npos when the
// cell is not quoted. The scan stops at the first quote that is not doubled, so each
// character is looked at a bounded number of times.
std::size_t ClosingQuote(TextView text, std::size_t open) {
  std::size_t i = open + 1;
  for (;;) {
    std::size_t quote = text.find(u'"', i);
    if (quote == TextView::npos) return TextView::npos;
    if (quote + 1 < text.size() && text[quote + 1] == u'"') {
      i = quote + 2;
      continue;
    }
    if (quote + 1 == text.size() || EndsCell(text[quote + 1])) return quote;
    return TextView::npos;
  }
}

}  // namespace

Text ToSystemLineEnds(TextView text) {
  Text out;
  out.reserve(text.size() + text.size() / 16);
  // The text goes over in runs that end where a CR is put in.
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // Here a cell begins: only its first character can open a quoted cell.
    if (text[i] == u'"') {
      std::size_t close = ClosingQuote(text, i);
      if (close != TextView::npos) i = close + 1;
    }
    while (i < text.size() && !EndsCell(text[i])) ++i;
    if (i == text.size()) break;
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
      out.append(text.substr(copied, i - copied));
      out.push_back(u'\r');
      copied = i;
    }
    ++i;
  }
  out.append(text.substr(copied));
  return out;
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
