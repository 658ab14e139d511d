// The text the typing benchmarks type, and how far what arrived is from it.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"

namespace skeda {

inline constexpr std::size_t kBenchLength = 2000;

// Lines of words from a fixed mix of the words given, each ended by a line break,
// kBenchLength characters in all.
std::vector<Text> MakeBenchLines(const std::vector<Text>& words);

// The words of the X11 benchmark: ASCII and German letters.
std::vector<Text> GermanWords();

// Edits (insertions, deletions, changes) that turn one text into the other, in code points.
std::size_t WrongCharacters(const std::u32string& expected, const std::u32string& received);

std::u32string CodePoints(const std::string& utf8);

}  // namespace skeda
