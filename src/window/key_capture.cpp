/*
 * Turns key codes into key notation: function keys in any case, editing keys and letters only on
 * request. Keys without a token give an empty text, which leaves the caller to try
 * EscapedCharacter on the typed character.
 */
#include "window/key_capture.h"

namespace skeda {

namespace {

const char16_t* EditingKeyToken(std::int16_t key_code) {
  switch (key_code) {
    case 8:
      return u"{BKSP} ";
    case 9:
      return u"{TAB}";
    case 13:
      return u"{ENTER}";
    case 27:
      return u"{ESC}";
    case 33:
      return u"{PGUP}";
    case 34:
      return u"{PGDN}";
    case 35:
      return u"{END}";
    case 36:
      return u"{HOME}";
    case 37:
      return u"{LEFT}";
    case 38:
      return u"{UP}";
    case 39:
      return u"{RIGHT}";
    case 40:
      return u"{DOWN}";
    case 45:
      return u"{INS}";
    case 46:
      return u"{DEL}";
    case 47:
      return u"{HELP}";
    case 144:
      return u"{NUMLOCK}";
    default:
      return nullptr;
  }
}

}  // namespace

Text KeyToken(std::int16_t key_code, std::int16_t shift, bool keys_as_text) {
  Text token;
  if (key_code >= 112 && key_code <= 123) {
    // Code 112 gives {F1} and 123 gives {F12}.
    token = u"{F" + DecimalText(key_code - 111) + u"}";
  } else if (keys_as_text) {
    if (const char16_t* editing = EditingKeyToken(key_code)) {
      token = editing;
    } else if (key_code >= 65 && key_code <= 90) {
      token = Text(1, static_cast<char16_t>(key_code));
    }
  }
  // Returning here keeps modifiers from forming a token without a key.
  if (token.empty()) return token;
  // Each prefix goes in front of the earlier ones, so Ctrl+Shift+F5 becomes "^+{F5}" and Alt would
  // come first.
  if (shift & kShiftBit) token.insert(0, u"+");
  if (shift & kCtrlBit) token.insert(0, u"^");
  if (shift & kAltBit) token.insert(0, u"%");
  return token;
}

std::optional<Text> EscapedCharacter(char16_t character) {
  // These three double as the modifier prefixes above, so a literal one is set in parentheses.
  switch (character) {
    case u'%':
      return u"(%)";
    case u'^':
      return u"(^)";
    case u'+':
      return u"(+)";
    default:
      return std::nullopt;
  }
}

}  // namespace skeda
