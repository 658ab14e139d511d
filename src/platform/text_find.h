// Searching texts: for one code unit, and for a text ignoring case.
#pragma once

#include <cstddef>

#include "platform/text.h"

namespace skeda {

// Offset of the first unit c at or after from; npos when there is none.
std::size_t FindUnit(TextView text, char16_t c, std::size_t from = 0);

// Offset of the first occurrence of needle that begins at from or later, comparing by simple
// case folding; npos when there is none or from is past the end. An empty needle is found at
// from.
std::size_t FindIgnoringCase(TextView text, TextView needle, std::size_t from);

// Offset of the last occurrence of needle that ends at end or earlier (an end past the text is
// its end), comparing by simple case folding; npos when there is none. An empty needle is found
// at end.
std::size_t FindLastIgnoringCase(TextView text, TextView needle, std::size_t end);

}  // namespace skeda
