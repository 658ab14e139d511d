/*
 * Turns named keys and characters into the X keysyms that the key typer looks up in the keyboard
 * map. A character yields up to two candidates, tried in order; when the map has neither, the
 * first is put on a spare key code.
 */
#include "platform/x11/keysyms.h"

#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

namespace skeda {

KeySym NamedKeySym(NamedKey key) {
  switch (key) {
    case NamedKey::kBackspace:
      return XK_BackSpace;
    case NamedKey::kBreak:
      return XK_Break;
    case NamedKey::kCapsLock:
      return XK_Caps_Lock;
    case NamedKey::kDelete:
      return XK_Delete;
    case NamedKey::kDown:
      return XK_Down;
    case NamedKey::kEnd:
      return XK_End;
    case NamedKey::kEnter:
      return XK_Return;
    case NamedKey::kEscape:
      return XK_Escape;
    case NamedKey::kHelp:
      return XK_Help;
    case NamedKey::kHome:
      return XK_Home;
    case NamedKey::kInsert:
      return XK_Insert;
    case NamedKey::kLeft:
      return XK_Left;
    case NamedKey::kNumLock:
      return XK_Num_Lock;
    case NamedKey::kPageDown:
      return XK_Next;
    case NamedKey::kPageUp:
      return XK_Prior;
    case NamedKey::kPrintScreen:
      return XK_Print;
    case NamedKey::kRight:
      return XK_Right;
    case NamedKey::kScrollLock:
      return XK_Scroll_Lock;
    case NamedKey::kTab:
      return XK_Tab;
    case NamedKey::kUp:
      return XK_Up;
    case NamedKey::kAdd:
      return XK_KP_Add;
    case NamedKey::kSubtract:
      return XK_KP_Subtract;
    case NamedKey::kMultiply:
      return XK_KP_Multiply;
    case NamedKey::kDivide:
      return XK_KP_Divide;
    // kF3 gives XK_F1 + 2, which is XK_F3. Any value without a case above lands here too.
    default:
      // F1 to F16 follow each other in both lists.
      return XK_F1 + (static_cast<int>(key) - static_cast<int>(NamedKey::kF1));
  }
}

std::array<KeySym, 2> CharacterKeySyms(char32_t character) {
  // A line break inside a line (a lone CR or LF) is typed as the Enter key.
  if (character == U'\r' || character == U'\n') return {XK_Return, NoSymbol};
  KeySym usual = xkb_utf32_to_keysym(character);
  // U+20AC gives 0x010020AC here, beside the usual EuroSign.
  KeySym unicode = character >= 0x100 ? 0x01000000 | character : NoSymbol;
  // The first slot is NoSymbol only when no keysym exists, which the typer counts as untypable.
  if (usual == NoSymbol) return {unicode, NoSymbol};
  return {usual, unicode == usual ? NoSymbol : unicode};
}

// With Ctrl held, looking up C itself would find the key's Shift level and press Ctrl+Shift+C.
char32_t LetterKey(char32_t character) {
  return character >= U'A' && character <= U'Z' ? character - U'A' + U'a' : character;
}

}  // namespace skeda
