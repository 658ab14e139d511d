/*
 * Builds the text to type from a fixed pseudo-random sequence, the same on every call, and scores
 * what arrived by its edit distance in code points.
 */
#include "typing_text.h"

#include <algorithm>

namespace skeda {

std::vector<Text> MakeTypingLines() {
  const std::vector<Text> words = {u"Größe", u"wert", u"ÄRGER", u"Übung", u"öl",  u"straße",
                                   u"42",    u"€",    u"Maß",   u"x=1;",  u"zäh", u"Öfen",
                                   u"naïve", u"Ü-Ei", u"data",  u"ß",     u"Fuß", u"q.e.d."};
  std::vector<Text> lines;
  Text line;
  std::size_t total = 0;
  unsigned seed = 7;
  while (total < kTypingLength) {
    seed = seed * 1103515245 + 12345;
    Text word = words[(seed >> 16) % words.size()];
    if (!line.empty()) word = u" " + word;
    // A word that does not fit is dropped and the line closed. With 1995 characters done, an empty
    // line has no room for a five-letter word and its break, so four fill letters and the break
    // make exactly 2000.
    if (line.size() + word.size() > 60 || total + line.size() + word.size() + 1 > kTypingLength) {
      if (line.empty()) line = Text(kTypingLength - total - 1, u'a');
      lines.push_back(line);
      total += line.size() + 1;
      line.clear();
      continue;
    }
    line += word;
  }
  return lines;
}

std::size_t WrongCharacters(const std::u32string& expected, const std::u32string& received) {
  std::vector<std::size_t> row(received.size() + 1);
  for (std::size_t j = 0; j <= received.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= expected.size(); ++i) {
    // One row serves for the whole table: diagonal keeps the value one row up and one column left,
    // which row[j - 1] no longer holds.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= received.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min(
          {row[j] + 1, row[j - 1] + 1, diagonal + (expected[i - 1] == received[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[received.size()];
}

std::u32string CodePoints(const std::string& utf8) {
  Text units = FromUtf8(utf8);
  std::u32string points;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
      // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    points.push_back(c);
  }
  return points;
}

}  // namespace skeda
