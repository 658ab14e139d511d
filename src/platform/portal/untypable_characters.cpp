/*
 * Finds the characters of a send that the given keysyms cannot produce and lists them for the
 * user. Each character action is turned into its keysym and looked up in the set; the misses are
 * gathered once each and then written out as UTF-16.
 */
#include "platform/portal/untypable_characters.h"

#include <algorithm>

#include "platform/portal/portal_keysyms.h"

namespace skeda {
namespace {

// Enough for the user to see which characters are meant.
constexpr std::size_t kNamedAtMost = 20;

void AppendCharacter(char32_t character, Text& text) {
  // Beyond 0xFFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper bits 0x3D give
  // 0xD83D and whose lower ten bits 0x200 give 0xDE00.
  if (character >= 0x10000) {
    character -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (character >> 10));
    text += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
  } else {
    text += static_cast<char16_t>(character);
  }
}

}  // namespace

Text UntypableCharacters(const std::vector<std::vector<KeyAction>>& lines,
                         const std::unordered_set<std::uint32_t>& typable_keysyms) {
  std::vector<char32_t> missing;
  for (const auto& line : lines) {
    for (const KeyAction& action : line) {
      if (action.kind != KeyAction::Kind::kCharacter) continue;
      // With Ctrl or Alt a capital letter stands for its key, which every layout has.
      if ((action.modifiers & (kCtrl | kAlt)) && action.character >= U'A' &&
          action.character <= U'Z') {
        continue;
      }
      // Keysym 0 means the character has none, so it counts as missing whatever the set holds.
      const std::uint32_t keysym = CharacterKeysym(action.character);
      if (keysym != 0 && typable_keysyms.contains(keysym)) continue;
      if (std::find(missing.begin(), missing.end(), action.character) == missing.end()) {
        missing.push_back(action.character);
      }
    }
  }
  if (missing.empty()) return {};
  Text named;
  for (std::size_t i = 0; i < missing.size() && i < kNamedAtMost; ++i) {
    if (i > 0) named += u' ';
    AppendCharacter(missing[i], named);
  }
  if (missing.size() > kNamedAtMost) named += u" …";
  return named;
}

}  // namespace skeda
