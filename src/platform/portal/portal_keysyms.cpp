#include "platform/portal/portal_keysyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace skeda {
namespace {

std::uint32_t NamedKeysym(NamedKey key) {
  switch (key) {
    case NamedKey::kBackspace:
      return XKB_KEY_BackSpace;
    case NamedKey::kBreak:
      return XKB_KEY_Break;
    case NamedKey::kCapsLock:
      return XKB_KEY_Caps_Lock;
    case NamedKey::kDelete:
      return XKB_KEY_Delete;
    case NamedKey::kDown:
      return XKB_KEY_Down;
    case NamedKey::kEnd:
      return XKB_KEY_End;
    case NamedKey::kEnter:
      return XKB_KEY_Return;
    case NamedKey::kEscape:
      return XKB_KEY_Escape;
    case NamedKey::kHelp:
      return XKB_KEY_Help;
    case NamedKey::kHome:
      return XKB_KEY_Home;
    case NamedKey::kInsert:
      return XKB_KEY_Insert;
    case NamedKey::kLeft:
      return XKB_KEY_Left;
    case NamedKey::kNumLock:
      return XKB_KEY_Num_Lock;
    case NamedKey::kPageDown:
      return XKB_KEY_Next;
    case NamedKey::kPageUp:
      return XKB_KEY_Prior;
    case NamedKey::kPrintScreen:
      return XKB_KEY_Print;
    case NamedKey::kRight:
      return XKB_KEY_Right;
    case NamedKey::kScrollLock:
      return XKB_KEY_Scroll_Lock;
    case NamedKey::kTab:
      return XKB_KEY_Tab;
    case NamedKey::kUp:
      return XKB_KEY_Up;
    case NamedKey::kAdd:
      return XKB_KEY_KP_Add;
    case NamedKey::kSubtract:
      return XKB_KEY_KP_Subtract;
    case NamedKey::kMultiply:
      return XKB_KEY_KP_Multiply;
    case NamedKey::kDivide:
      return XKB_KEY_KP_Divide;
    default:
      // F1 to F16 follow each other in both lists.
      return XKB_KEY_F1 +
             (static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(NamedKey::kF1));
  }
}

void Modifiers(std::uint8_t modifiers, bool pressed, std::vector<KeysymEvent>& events) {
  for (auto [bit, keysym] :
       {std::pair{kShift, XKB_KEY_Shift_L}, {kCtrl, XKB_KEY_Control_L}, {kAlt, XKB_KEY_Alt_L}}) {
    if (modifiers & bit) events.push_back({static_cast<std::uint32_t>(keysym), pressed});
  }
}

}  // namespace

std::uint32_t CharacterKeysym(char32_t character) {
  // A line break inside a line (a lone CR or LF) is typed as the Enter key.
  if (character == U'\r' || character == U'\n') return XKB_KEY_Return;
  return xkb_utf32_to_keysym(character);
}

std::vector<KeysymEvent> KeysymEvents(const std::vector<KeyAction>& actions) {
  std::vector<KeysymEvent> events;
  for (const KeyAction& action : actions) {
    std::uint32_t keysym = 0;
    if (action.kind == KeyAction::Kind::kNamedKey) {
      keysym = NamedKeysym(action.key);
    } else {
      char32_t character = action.character;
      // With Ctrl or Alt a capital letter stands for its key.
      if ((action.modifiers & (kCtrl | kAlt)) && character >= U'A' && character <= U'Z') {
        character += U'a' - U'A';
      }
      keysym = CharacterKeysym(character);
    }
    if (keysym == 0) continue;
    Modifiers(action.modifiers, true, events);
    for (std::uint16_t i = 0; i < action.count; ++i) {
      events.push_back({keysym, true});
      events.push_back({keysym, false});
    }
    Modifiers(action.modifiers, false, events);
  }
  return events;
}

}  // namespace skeda
