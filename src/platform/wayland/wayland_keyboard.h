// A virtual keyboard on the compositor's seat that reads its keys with a map of the program's
// own. The user's keyboards and their maps stay as they are.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/wayland/virtual_keymap.h"
#include "platform/wayland/wayland_connection.h"

struct zwp_virtual_keyboard_v1;

namespace skeda {

class WaylandKeyboard {
 public:
  explicit WaylandKeyboard(WaylandConnection& connection) : connection_(connection) {}
  WaylandKeyboard(const WaylandKeyboard&) = delete;
  WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;
  // Releases what is held and removes the keyboard from the seat.
  ~WaylandKeyboard();

  // Adds the keyboard to the seat unless it is there already; false when the compositor
  // refuses it. Once it is there, every client that is told of the seat's keyboard has been.
  bool Open();
  // The map the keys are read with from now on; the focused window receives it before any
  // later key.
  bool UseKeymap(VirtualKeymap keymap);
  // The map sent last; none after ForgetKeymap, until the next is sent.
  const std::optional<VirtualKeymap>& keymap() const { return keymap_; }
  void ForgetKeymap() { keymap_.reset(); }

  // The modifiers held from now on, as a mask of the map.
  void SetModifiers(std::uint32_t mask);
  // Presses and releases the key.
  void Tap(std::uint32_t key);
  // Lets go of every modifier; the keys are released as they are tapped.
  void ReleaseAll();

 private:
  void Key(std::uint32_t key, std::uint32_t state);

  WaylandConnection& connection_;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  std::optional<VirtualKeymap> keymap_;
  std::uint32_t modifiers_ = 0;
};

}  // namespace skeda
