// Window activation by title on an X11 desktop.
#pragma once

#include "platform/keystrokes.h"
#include "platform/x11/x11_display.h"

namespace skeda {

// Finds the top-level window titled exactly so, else the topmost whose title begins so,
// asks the window manager to activate it and waits, bounded, until it has the focus. Fails
// once after the connection broke, so that a send cut short ends.
class X11WindowActivator final : public WindowActivator {
 public:
  explicit X11WindowActivator(X11Display& display) : display_(display) {}
  bool Activate(TextView title) override;

 private:
  // Finds the window and activates it.
  bool ActivateWindow(TextView title);

  X11Display& display_;
  int losses_seen_ = 0;  // the connection's losses at the last activation
};

}  // namespace skeda
