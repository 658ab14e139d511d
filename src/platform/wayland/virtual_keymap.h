// A keyboard map of the program's own that holds the keysyms of the keys to type, so that any
// character types the same whatever layout the user has.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace skeda {

class VirtualKeymap {
 public:
  // Where a keysym sits: the key (an evdev key code, as the virtual keyboard takes it) and
  // whether Shift selects it.
  struct Place {
    std::uint32_t key = 0;
    bool shifted = false;
  };

  // Keys a map can hold: the keys of a US keyboard and the codes it leaves free that programs
  // type from and that command nothing, below 256, since clients of XWayland reach X key codes
  // up to 255 only.
  static constexpr std::size_t kCapacity = 103 + 24;

  // The map of the keysyms: every key of a US keyboard at its code, with its Shift level, and
  // the other keysyms at the free codes programs type from, letters that have a case sharing a key
  // with their other case. Empty (text() empty) when they need more keys than kCapacity or the map
  // does not compile.
  explicit VirtualKeymap(const std::vector<xkb_keysym_t>& keysyms);

  // The keys a map of the keysyms has, the US keys included; more than kCapacity when they do
  // not fit.
  static std::size_t KeysNeeded(const std::vector<xkb_keysym_t>& keysyms);

  std::optional<Place> Find(xkb_keysym_t keysym) const;
  // The map in the XKB text format, as the virtual keyboard's keymap request takes it.
  const std::string& text() const { return text_; }
  // The modifier masks of Shift, Control and Alt in this map.
  std::uint32_t shift_mask() const { return shift_mask_; }
  std::uint32_t control_mask() const { return control_mask_; }
  std::uint32_t alt_mask() const { return alt_mask_; }

 private:
  std::unordered_map<xkb_keysym_t, Place> places_;
  std::string text_;
  std::uint32_t shift_mask_ = 0;
  std::uint32_t control_mask_ = 0;
  std::uint32_t alt_mask_ = 0;
};

}  // namespace skeda
