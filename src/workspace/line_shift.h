// Shifting every line of a text right or left, as the indent buttons do.
#pragma once

#include <cstddef>
#include <optional>

#include "base/text.h"
#include "platform/text_box.h"

namespace skeda {

// The indent buttons' column: the characters between the last CR LF before the caret and the
// caret, or the caret's offset when there is none in front of it (or the caret is at 0 or 1).
std::size_t CaretColumn(TextView text, std::size_t caret);

// Every line with shift spaces in front (shift > 0) or without its first -shift characters
// (shift < 0), joined by CR LF. Lines that are empty while nothing is in the result yet are
// dropped, and a final CR LF ends the last line. Nothing when the result would pass
// kOutputSizeLimit.
std::optional<Text> ShiftLines(TextView text, std::ptrdiff_t shift);

}  // namespace skeda
