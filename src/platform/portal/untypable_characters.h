// Characters that a desktop typing by keysym would drop: those its keyboard layout lacks.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/keys.h"
#include "base/text.h"

namespace skeda {

// A sentence naming each character of the lines whose keysym is not among the layout's, once,
// in the order they come; empty when every one can be typed.
Text UntypableCharacters(const std::vector<std::vector<KeyAction>>& lines,
                         const std::unordered_set<std::uint32_t>& layout_keysyms,
                         const std::string& layout_name);

}  // namespace skeda
