#include "platform/x11/x11_window_activator.h"

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_windows.h"

namespace skeda {
namespace {

// How long a window manager may take to hand the focus over.
constexpr auto kActivationTimeout = std::chrono::milliseconds(2000);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

std::optional<Window> FindWindow(Display* display, bool ewmh, TextView title) {
  std::optional<Window> prefix_match;
  for (Window window : TopLevelWindows(display, ewmh)) {
    Text window_title = WindowTitle(display, window);
    if (window_title == title) return window;
    if (!prefix_match && window_title.starts_with(title)) prefix_match = window;
  }
  return prefix_match;
}

bool IsActive(Display* display, bool ewmh, Window window) {
  if (ewmh && ActiveWindow(display) != window) return false;
  return HasFocusWithin(display, window);
}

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

bool X11WindowActivator::Activate(TextView title) {
  Display* display = title.empty() ? nullptr : display_.Get();
  std::optional<Window> window;
  if (display != nullptr) {
    // A window that closes while the titles are read is simply not found.
    X11ErrorTrap listing(display);
    window = FindWindow(display, HasEwmhActivation(display), title);
  }
  if (!window) {
    losses_seen_ = display_.losses();
    return false;
  }
  return ActivateWindow(*window);
}

bool X11WindowActivator::ActivateWindow(unsigned long window) {
  // A connection that broke since the last activation cut a line short: the send stops here
  // rather than go on over a new connection as if nothing had been lost.
  bool broke = display_.losses() != losses_seen_;
  Display* display = broke ? nullptr : display_.Get();
  bool active = display != nullptr && RequestAndWait(display, window);
  losses_seen_ = display_.losses();
  return active;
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
