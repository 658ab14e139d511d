// Searching texts: for one code unit, and for a text ignoring case.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstddef>

#include "base/text.h"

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

// Eight units are compared at once; inline, since the conversion looks for one unit in every
// line and field, most of them short.
inline std::size_t FindUnit(TextView text, char16_t c, std::size_t from) {
  const char16_t* data = text.data();
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi16(static_cast<short>(c));
  for (; i + 8 <= text.size(); i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, needle)));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
  }
  // The last units of a text of eight or more go in one load that ends at its end; the
  // positions before i are masked off.
  if (i < text.size() && text.size() >= 8) {
    const std::size_t last = text.size() - 8;
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + last));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, needle)));
    mask &= ~0u << (2 * (i - last));
    return mask != 0 ? last + static_cast<std::size_t>(std::countr_zero(mask)) / 2 : TextView::npos;
  }
#endif
  for (; i < text.size(); ++i) {
    if (data[i] == c) return i;
  }
  return TextView::npos;
}

}  // namespace skeda
