/*
 * Checks how Qt key numbers and modifier flags are turned into the key codes and shift bits that
 * the key handlers compare with.
 */
#include "window/qt_key_codes.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

TEST(VirtualKeyCode, MapsTheKeysTheHandlersKnow) {
  struct Case {
    int qt_key;
    // Qt gives a digit the same number in both places, so the keypad flag decides: 5 is 53 in the
    // main row and 101 on the keypad. Plus has a code (107) on the keypad alone.
    bool keypad;
    // 0 stands for a key without a code.
    int code;
  };
  const Case cases[] = {
      {Qt::Key_F1, false, 112},
      {Qt::Key_F12, false, 123},
      {Qt::Key_F13, false, 124},
      {Qt::Key_Backspace, false, 8},
      {Qt::Key_Tab, false, 9},
      {Qt::Key_Backtab, false, 9},
      {Qt::Key_Return, false, 13},
      {Qt::Key_Enter, true, 13},
      {Qt::Key_Escape, false, 27},
      {Qt::Key_PageUp, false, 33},
      {Qt::Key_PageDown, false, 34},
      {Qt::Key_End, false, 35},
      {Qt::Key_Home, true, 36},
      {Qt::Key_Left, false, 37},
      {Qt::Key_Up, false, 38},
      {Qt::Key_Right, false, 39},
      {Qt::Key_Down, false, 40},
      {Qt::Key_Insert, false, 45},
      {Qt::Key_Delete, false, 46},
      {Qt::Key_Help, false, 47},
      {Qt::Key_NumLock, false, 144},
      {Qt::Key_A, false, 65},
      {Qt::Key_Z, false, 90},
      {Qt::Key_5, false, 53},
      {Qt::Key_5, true, 101},
      {Qt::Key_Plus, true, 107},
      {Qt::Key_Space, false, 32},
      {Qt::Key_Shift, false, 16},
      {Qt::Key_Control, false, 17},
      {Qt::Key_Alt, false, 18},
      // Shifted symbols are no key codes: "%" must not be taken for LEFT (37).
      {Qt::Key_Percent, false, 0},
      {Qt::Key_Plus, false, 0},
      {Qt::Key_Ampersand, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyCode(c.qt_key, c.keypad), c.code) << std::hex << c.qt_key;
  }
}

// Shift counts 1, Ctrl 2 and Alt 4, so all three give 7. The keypad and Meta flags add nothing and
// must not disturb the sum.
TEST(ShiftState, AddsTheModifierBits) {
  EXPECT_EQ(ShiftState(Qt::NoModifier), 0);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier), 1);
  EXPECT_EQ(ShiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
  EXPECT_EQ(ShiftState(Qt::MetaModifier), 0);
}

}  // namespace
}  // namespace skeda
