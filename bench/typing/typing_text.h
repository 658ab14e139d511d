// The text that the typing benchmarks type, and how wrong what arrived is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text.h"

namespace skeda {

// The length of the text in characters, line breaks included.
inline constexpr std::size_t kTypingLength = 2000;

// Lines of words from a fixed mix of ASCII and German letters, each ended by a line break,
// kTypingLength characters in all.
std::vector<Text> MakeTypingLines();

// Edits (insertions, deletions, changes) that turn one text into the other, in code points.
std::size_t WrongCharacters(const std::u32string& expected, const std::u32string& received);

std::u32string CodePoints(const std::string& utf8);

}  // namespace skeda
