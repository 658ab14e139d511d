// Characters that a desktop typing by keysym would drop: those its keyboard layout lacks.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "base/keys.h"
#include "base/text.h"

namespace skeda {

// The characters of the lines whose keysym is not among those given, each once, in the order
// they come, separated by spaces (at most 20, then an ellipsis); empty when every one can be
// typed.
Text UntypableCharacters(const std::vector<std::vector<KeyAction>>& lines,
                         const std::unordered_set<std::uint32_t>& typable_keysyms);

}  // namespace skeda
