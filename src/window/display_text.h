// How the system's CR LF text is shown in a Qt text widget and read back from it.
#pragma once

#include <cstddef>

#include "base/text.h"

namespace skeda {

// Control pictures that stand for a lone CR and a lone LF on the screen.
inline constexpr char16_t kCrPicture = u'\u240D';
inline constexpr char16_t kLfPicture = u'\u240A';

// The text as shown: CR LF becomes one line break (LF), a lone CR or LF its picture.
Text ToDisplayText(TextView text);
// Typed or pasted text as the system keeps it: every line break (LF or U+2029) becomes
// CR LF; everything else stays as it is.
Text FromDisplayText(TextView shown);

// The display position of an offset in the system's text; an offset inside a CR LF pair
// stands before the pair.
std::size_t DisplayPosition(TextView text, std::size_t offset);
// The offset in the system's text of a display position.
std::size_t TextOffset(TextView text, std::size_t display_position);

}  // namespace skeda
