// Catches the X errors of a stretch of requests instead of letting Xlib end the process.
#pragma once

#include <X11/Xlib.h>

namespace skeda {

// While it lives, X errors are counted rather than fatal: a window may vanish between two
// requests. Xlib's handler is one per process, so the previous one is put back at the end.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
  ~X11ErrorTrap();

  // Waits for the replies of every request so far; true when one of them failed.
  bool Failed();

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
  int errors_before_;
};

}  // namespace skeda
