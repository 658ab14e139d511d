// The two fonts of the window, with fallbacks where the desktop lacks them.
#pragma once

#include <QFont>

namespace skeda {

// "MS Sans Serif" 8.25 pt, the window's dialog font.
QFont DialogFont();
// "Courier New" 8.25 pt, or the desktop's monospace font.
QFont CourierFont();

}  // namespace skeda
