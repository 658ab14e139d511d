#include "platform/x11/x11_window_activator.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_windows.h"

namespace skeda {
namespace {

// How long a window manager may take to hand the focus over.
constexpr auto kActivationTimeout = std::chrono::milliseconds(2000);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

void RequestActivation(Display* display, bool ewmh, Window window) {
  if (!ewmh) {
    // Without a window manager that activates, raise the window and focus it ourselves.
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  // Source 2 (a pager, on the user's behalf) is not subject to focus-stealing prevention.
  event.xclient.data.l[0] = 2;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

bool X11WindowActivator::Activate(unsigned long window) {
  Display* display = display_.Get();
  return display != nullptr && RequestAndWait(display, window);
}

bool X11WindowActivator::RequestAndWait(Display* display, unsigned long window) {
  X11ErrorTrap trap(display);
  bool ewmh = HasEwmhActivation(display);
  if (IsActive(display, ewmh, window)) return !trap.Failed() && !display_.Lost();
  if (display_.Lost()) return false;
  RequestActivation(display, ewmh, window);
  XFlush(display);
  auto deadline = std::chrono::steady_clock::now() + kActivationTimeout;
  while (!IsActive(display, ewmh, window)) {
    // A window that vanished while it was being activated ends the wait at once.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || trap.Failed() ||
        std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace skeda
