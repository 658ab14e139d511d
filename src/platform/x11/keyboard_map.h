// The server's current keyboard map as typing needs it: which key and modifiers give a
// keysym, which key codes are free, which keys hold a modifier.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace skeda {

// A key code and the real modifiers to hold while pressing it.
struct KeyStroke {
  KeyCode code = 0;
  unsigned int modifiers = 0;
};

class KeyboardMap {
 public:
  KeyboardMap() = default;
  KeyboardMap(KeyboardMap&&) = default;
  KeyboardMap& operator=(KeyboardMap&&) = default;

  // Reads the map, the modifier keys and the current group and locks; nothing when the
  // server does not answer.
  static std::optional<KeyboardMap> Read(Display* display);

  // How to type the keysym in the current group, or nothing when no key gives it.
  std::optional<KeyStroke> Find(KeySym keysym) const;

  // Key codes with no symbol and no modifier, free to be lent out.
  const std::vector<KeyCode>& spare_codes() const { return spare_codes_; }

  // The key that holds the real modifier bit (0..7), or 0 when there is none.
  KeyCode ModifierKey(int bit) const { return modifier_keys_[bit]; }

  // The real modifier of Alt, or 0 when the map has no Alt key.
  unsigned int alt_mask() const { return alt_mask_; }

  // Puts the keysyms on spare key codes, the same on both levels, in one change of the server's
  // map: clients then reload their map once, not once per key. The codes are spare no more.
  void Lend(Display* display, const std::vector<std::pair<KeyCode, KeySym>>& keys);
  // Takes the lent keysyms off again, in one change.
  void GiveBack(Display* display, const std::vector<KeyCode>& codes);

 private:
  struct DescriptionDeleter {
    void operator()(XkbDescPtr description) const { XkbFreeKeyboard(description, 0, True); }
  };

  // Sends the symbols of the key codes from first to last as the description holds them.
  void SendSymbols(Display* display, KeyCode first, KeyCode last);

  std::unique_ptr<XkbDescRec, DescriptionDeleter> description_;
  std::unordered_map<KeySym, KeyStroke> strokes_;
  std::vector<KeyCode> spare_codes_;
  std::array<KeyCode, 8> modifier_keys_{};
  unsigned int alt_mask_ = 0;
};

}  // namespace skeda
