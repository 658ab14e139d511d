// Keys that the template editors record as key notation instead of acting on them.
#pragma once

#include <cstdint>
#include <optional>

#include "base/text.h"

namespace skeda {

// Modifier bits of a shift state.
inline constexpr std::int16_t kShiftBit = 1;
inline constexpr std::int16_t kCtrlBit = 2;
inline constexpr std::int16_t kAltBit = 4;

// The token for a key-down with its modifier prefixes, or an empty text when the key
// acts as usual; editing keys and letters give one only with keys as text set.
Text KeyToken(std::int16_t key_code, std::int16_t shift, bool keys_as_text);

// What a typed character is inserted as instead of itself, or nothing when it is typed.
std::optional<Text> EscapedCharacter(char16_t character);

}  // namespace skeda
