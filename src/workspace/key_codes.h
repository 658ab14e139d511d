// Key codes and shift states as the window passes them to the workspace.
#pragma once

namespace skeda {

inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyF = 70;
inline constexpr int kKeyF3 = 114;

// Bits of a shift state; a state is always compared as a whole.
inline constexpr int kShiftDown = 1;
inline constexpr int kCtrlDown = 2;
inline constexpr int kAltDown = 4;

}  // namespace skeda
