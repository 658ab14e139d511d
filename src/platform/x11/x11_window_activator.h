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
  Text FailureReason() const override { return {}; }
  void EndSend() override {}

  // Activates the window, found by its id; false also once after the connection broke.
  bool ActivateWindow(unsigned long window);

 private:
  // Asks the window manager to activate the window and waits until it has the focus.
  bool RequestAndWait(Display* display, unsigned long window);

  X11Display& display_;
  int losses_seen_ = 0;  // the connection's losses at the last activation
};

}  // namespace skeda
