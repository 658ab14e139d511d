// The keyboard map that the compositor gives Skeda's own keyboard: what the desktop can type
// when it is handed keysyms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct xkb_keymap;

namespace skeda {

struct ActiveKeymap {
  // Every keysym on some key and shift level of the active layout.
  std::unordered_set<std::uint32_t> keysyms;
  // The layout's name, as the keymap gives it ("English (US)").
  std::string layout;
  // The first layout's name; the same as layout while the first one is active.
  std::string first_layout;
  // For each keysym of the active layout, the keysym on the same key and shift level of the
  // first layout, where that has one: the lowest level and key that give it win.
  std::unordered_map<std::uint32_t, std::uint32_t> first_layout_keysym;
};

// The active layout of a keymap: the group, or the first where the keymap has no such group.
ActiveKeymap ActiveKeymapOf(xkb_keymap* keymap, std::uint32_t group);

// Asks the compositor of WAYLAND_DISPLAY; nothing when there is none or it sends no keymap. The
// active group is the one given, else the one of the keyboard's modifiers event, else the first.
std::optional<ActiveKeymap> ReadActiveKeymap(std::optional<std::uint32_t> group = std::nullopt);

}  // namespace skeda
