// The keyboard map that the compositor gives Skeda's own keyboard: what the desktop can type
// when it is handed keysyms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

namespace skeda {

struct ActiveKeymap {
  // Every keysym on some key and shift level of the active layout.
  std::unordered_set<std::uint32_t> keysyms;
  // The layout's name, as the keymap gives it ("English (US)").
  std::string layout;
};

// Asks the compositor of WAYLAND_DISPLAY; nothing when there is none or it sends no keymap.
std::optional<ActiveKeymap> ReadActiveKeymap();

}  // namespace skeda
