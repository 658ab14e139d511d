#include "platform/x11/x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace skeda {

X11Display::~X11Display() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

Display* X11Display::Get() {
  if (display_ != nullptr) return display_;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return nullptr;
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
  return display_;
}

}  // namespace skeda
