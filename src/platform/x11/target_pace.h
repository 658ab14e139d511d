// The pace of an X11 window's program.
#pragma once

#include "platform/program_pace.h"

// Xlib's own declaration, so that this header pulls in no Xlib macros.
typedef struct _XDisplay Display;

namespace skeda {

// The pace of the program that owns the top-level window, known by its WM_CLASS, with its
// process where the window tells it.
TargetPace PaceOf(Display* display, unsigned long window);

}  // namespace skeda
