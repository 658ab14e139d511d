// Qt's keys as the virtual-key codes and shift states of the key handlers.
#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

namespace skeda {

// The virtual-key code of a Qt key, or 0 for a key the handlers do not know. keypad tells
// whether the key is on the number pad.
std::int16_t VirtualKeyCode(int qt_key, bool keypad);

// The shift state: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace skeda
