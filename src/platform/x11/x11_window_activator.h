// Window activation on an X11 desktop.
#pragma once

#include "platform/x11/x11_display.h"

namespace skeda {

// Asks the window manager to activate a top-level window and waits, bounded, until it has the
// focus.
class X11WindowActivator {
 public:
  explicit X11WindowActivator(X11Display& display) : display_(display) {}
  X11WindowActivator(const X11WindowActivator&) = delete;
  X11WindowActivator& operator=(const X11WindowActivator&) = delete;

  // Activates the window; false when it did not get the focus in time or has gone.
  bool Activate(unsigned long window);

 private:
  // Asks the window manager to activate the window and waits until it has the focus.
  bool RequestAndWait(Display* display, unsigned long window);

  X11Display& display_;
};

}  // namespace skeda
