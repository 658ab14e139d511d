// The keys of a standard US PC keyboard by their evdev codes. Keysyms that sit there are typed
// from those codes, so programs that look at the code as well as the keysym (shortcuts, key
// bindings that cache codes) see the key they expect.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <span>

namespace skeda {

struct StandardKey {
  std::uint32_t code;                       // evdev key code
  xkb_keysym_t base;                        // without Shift
  xkb_keysym_t shifted = XKB_KEY_NoSymbol;  // with Shift; NoSymbol for a one-level key
};

std::span<const StandardKey> StandardKeys();

// The highest evdev code an X client reaches (X key code 255).
inline constexpr std::uint32_t kHighestKeyCode = 247;

}  // namespace skeda
