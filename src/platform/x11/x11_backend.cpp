#include "platform/x11/x11_backend.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_windows.h"

namespace skeda {
namespace {

// How long the X server of a compositor may take to hand the X focus to a window it raised.
constexpr auto kFocusTimeout = std::chrono::milliseconds(1000);

}  // namespace

Text X11Backend::Unavailable() {
  if (display_.Get() != nullptr) return {};
  return u"No X server can be reached (DISPLAY names none), so no X11 window can receive keys.";
}

std::vector<KeystrokeBackend::Window> X11Backend::Windows() {
  std::vector<Window> windows;
  Display* display = display_.Get();
  if (display == nullptr) return windows;
  // A window that closes while the titles are read is simply left out.
  X11ErrorTrap trap(display);
  for (::Window window : TopLevelWindows(display, HasEwmhActivation(display))) {
    windows.push_back(Window{window, WindowTitle(display, window)});
  }
  return windows;
}

bool X11Backend::Activate(std::uint64_t id) {
  // The window manager says no more than that the window did not take the focus.
  failure_.clear();
  return activator_.Activate(id);
}

bool X11Backend::Type(const std::vector<KeyAction>& actions) {
  bool typed = keys_.Type(actions);
  failure_ = keys_.FailureReason();
  return typed;
}

void X11Backend::AwaitFocus(TextView title) {
  Display* display = display_.Get();
  if (display == nullptr || display_.Lost()) return;
  X11ErrorTrap trap(display);
  std::vector<::Window> twins;
  for (::Window window : TopLevelWindows(display, HasEwmhActivation(display))) {
    if (WindowTitle(display, window) == title) twins.push_back(window);
  }
  const auto deadline = std::chrono::steady_clock::now() + kFocusTimeout;
  while (!twins.empty() && std::chrono::steady_clock::now() < deadline && !trap.Failed()) {
    for (::Window window : twins) {
      if (HasFocusWithin(display, window)) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool X11Backend::Exists(std::uint64_t id) {
  Display* display = display_.Get();
  if (display == nullptr) return false;
  X11ErrorTrap trap(display);
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, id, &attributes) != 0 && !trap.Failed();
}

}  // namespace skeda
