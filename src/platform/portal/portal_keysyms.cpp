/*
 * Flattens key actions into one ordered list of events, in which every press is followed by its
 * release, so the sender only has to replay it.
 */
#include "platform/portal/portal_keysyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/x11/keysyms.h"

namespace skeda {
namespace {

void Modifiers(std::uint8_t modifiers, bool pressed, std::vector<KeysymEvent>& events) {
  // Presses and releases both go in the order Shift, Ctrl, Alt.
  for (auto [bit, keysym] :
       {std::pair{kShift, XKB_KEY_Shift_L}, {kCtrl, XKB_KEY_Control_L}, {kAlt, XKB_KEY_Alt_L}}) {
    if (modifiers & bit) events.push_back({static_cast<std::uint32_t>(keysym), pressed});
  }
}

}  // namespace

std::uint32_t CharacterKeysym(char32_t character) {
  return static_cast<std::uint32_t>(CharacterKeySyms(character)[0]);
}

std::vector<KeysymEvent> KeysymEvents(const std::vector<KeyAction>& actions) {
  std::vector<KeysymEvent> events;
  for (const KeyAction& action : actions) {
    std::uint32_t keysym = 0;
    if (action.kind == KeyAction::Kind::kNamedKey) {
      keysym = static_cast<std::uint32_t>(NamedKeySym(action.key));
    } else {
      // With Ctrl or Alt a capital letter stands for its key.
      keysym = CharacterKeysym((action.modifiers & (kCtrl | kAlt)) ? LetterKey(action.character)
                                                                   : action.character);
    }
    // Skipped before the modifiers are added, so a character that cannot be typed does not leave a
    // bare press of Ctrl or Alt, which a window might act on.
    if (keysym == 0) continue;
    Modifiers(action.modifiers, true, events);
    // The modifiers stay down over all repeats: Ctrl with a count of 2 gives Ctrl down, key down,
    // up, down, up, Ctrl up.
    for (std::uint16_t i = 0; i < action.count; ++i) {
      events.push_back({keysym, true});
      events.push_back({keysym, false});
    }
    Modifiers(action.modifiers, false, events);
  }
  return events;
}

}  // namespace skeda
