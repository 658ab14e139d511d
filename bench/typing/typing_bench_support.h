// What the typing benchmarks share: the text they type, how far what arrived is from it, and
// the ways of typing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"

namespace skeda {

inline constexpr std::size_t kBenchLength = 2000;

// Lines of words from a fixed mix of the words given, each ended by a line break,
// kBenchLength characters in all.
std::vector<Text> MakeBenchLines(const std::vector<Text>& words);

// The lines as the sender types them, each ended with {ENTER}, and the text that arrives.
struct BenchText {
  Text keys;
  std::string expected;  // UTF-8
  std::size_t lines = 0;
};
BenchText MakeBenchText(const std::vector<Text>& words);

// A way of typing the text into the window with the title; false when it failed.
struct Method {
  std::string name;
  std::function<bool(const std::string& title)> type;
};

// The words of the X11 benchmark: ASCII and German letters.
std::vector<Text> GermanWords();

// Edits (insertions, deletions, changes) that turn one text into the other, in code points.
std::size_t WrongCharacters(const std::u32string& expected, const std::u32string& received);

std::u32string CodePoints(const std::string& utf8);

// The text in single quotes for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace skeda
