#include "platform/x11/x11_errors.h"

namespace skeda {
namespace {

// Xlib calls the handler without a context pointer, so the count lives here.
int error_count = 0;

int CountError(Display*, XErrorEvent*) {
  ++error_count;
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display), previous_(XSetErrorHandler(CountError)), errors_before_(error_count) {}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool X11ErrorTrap::Failed() {
  XSync(display_, False);
  return error_count != errors_before_;
}

}  // namespace skeda
