/*
 * Translates Qt key values and modifier flags into the numbers the key handlers compare with.
 * Letters, digits and function keys go by arithmetic on contiguous ranges, single keys by a table,
 * and the number pad's operators come last.
 */
#include "window/qt_key_codes.h"

namespace skeda {

std::int16_t VirtualKeyCode(int qt_key, bool keypad) {
  // Qt's letter values already equal the virtual-key codes: Key_F is 70 in both.
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return static_cast<std::int16_t>(qt_key);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
    const int digit = qt_key - Qt::Key_0;
    // The pad's digits have codes of their own: 5 gives 101 there and 53 on the main row.
    return static_cast<std::int16_t>(keypad ? 96 + digit : 48 + digit);
  }
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) {
    // F3 gives 112 + 2 = 114.
    return static_cast<std::int16_t>(112 + (qt_key - Qt::Key_F1));
  }
  switch (qt_key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; Shift itself shows only in ShiftState.
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Help:
      return 47;
    case Qt::Key_NumLock:
      return 144;
    default:
      break;
  }
  // Off the pad these characters give 0.
  if (keypad) {
    switch (qt_key) {
      case Qt::Key_Asterisk:
        return 106;
      case Qt::Key_Plus:
        return 107;
      case Qt::Key_Minus:
        return 109;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return 110;
      case Qt::Key_Slash:
        return 111;
      default:
        break;
    }
  }
  return 0;
}

std::int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  std::int16_t state = 0;
  // The bits add up, so Ctrl+Shift gives 3.
  if (modifiers & Qt::ShiftModifier) state |= 1;
  if (modifiers & Qt::ControlModifier) state |= 2;
  if (modifiers & Qt::AltModifier) state |= 4;
  return state;
}

}  // namespace skeda
