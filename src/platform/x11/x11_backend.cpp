#include "platform/x11/x11_backend.h"

#include <X11/Xlib.h>

#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_windows.h"

namespace skeda {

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

bool X11Backend::Exists(std::uint64_t id) {
  Display* display = display_.Get();
  if (display == nullptr) return false;
  X11ErrorTrap trap(display);
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, id, &attributes) != 0 && !trap.Failed();
}

}  // namespace skeda
