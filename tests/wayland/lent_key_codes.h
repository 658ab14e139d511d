// A line that types one character from each key code a Wayland keymap lends, and which of those
// codes a program did not type from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/wayland/virtual_keymap.h"

namespace skeda {

// Keys of a US keyboard that every keymap holds.
inline constexpr std::size_t kUsKeys = 103;

// CJK ideographs, which have no case, one for each lent code, in the order the codes are lent
// in a send that begins with them.
inline Text OneCharacterPerLentCode() {
  Text characters;
  for (std::size_t i = 0; i < VirtualKeymap::kCapacity - kUsKeys; ++i) {
    characters.push_back(static_cast<char16_t>(u'一' + i));
  }
  return characters;
}

// The evdev codes whose characters are missing from what arrived.
inline std::vector<std::uint32_t> CodesThatDidNotType(const Text& sent,
                                                      const std::string& received) {
  std::vector<xkb_keysym_t> keysyms;
  for (char16_t c : sent) keysyms.push_back(0x1000000 + c);
  VirtualKeymap keymap(keysyms);
  std::vector<std::uint32_t> missing;
  for (char16_t c : sent) {
    if (received.find(ToUtf8(Text(1, c))) != std::string::npos) continue;
    auto place = keymap.Find(0x1000000 + c);
    missing.push_back(place ? place->key : 0);
  }
  return missing;
}

}  // namespace skeda
