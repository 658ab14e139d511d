// The keysym presses and releases that type key actions through the portal, which takes
// keysyms and leaves keycodes and shift levels to the compositor.
#pragma once

#include <cstdint>
#include <vector>

#include "base/keys.h"

namespace skeda {

struct KeysymEvent {
  std::uint32_t keysym = 0;
  bool pressed = false;

  bool operator==(const KeysymEvent&) const = default;
};

// The keysym that types the character; 0 when there is none. Compositors match keysyms
// exactly, so the legacy keysym comes first where one exists (EuroSign, not U+20AC).
std::uint32_t CharacterKeysym(char32_t character);

// The presses and releases of the actions: modifiers pressed around each key and released after
// it, every key pressed and released count times. A character without a keysym is left out.
std::vector<KeysymEvent> KeysymEvents(const std::vector<KeyAction>& actions);

}  // namespace skeda
