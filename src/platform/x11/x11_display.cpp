#include "platform/x11/x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace skeda {
namespace {

// Xlib calls one I/O error handler per process first for every connection that breaks, and
// its own prints a message and exits. Ours returns for the connections opened here, so that
// Xlib goes on to their exit handler, and passes any other (the toolkit's) to the handler that
// was there before.
std::mutex handler_mutex;
std::vector<Display*> own_connections;
XIOErrorHandler previous_handler = nullptr;

int OnIOError(Display* display) {
  XIOErrorHandler previous = nullptr;
  {
    std::lock_guard lock(handler_mutex);
    if (std::find(own_connections.begin(), own_connections.end(), display) !=
        own_connections.end()) {
      return 0;
    }
    previous = previous_handler;
  }
  return previous != nullptr ? previous(display) : 0;
}

void Adopt(Display* display) {
  std::lock_guard lock(handler_mutex);
  own_connections.push_back(display);
  // A toolkit that connected after us has put its own handler in place: ours goes first again.
  XIOErrorHandler previous = XSetIOErrorHandler(OnIOError);
  if (previous != OnIOError) previous_handler = previous;
}

void Release(Display* display) {
  std::lock_guard lock(handler_mutex);
  std::erase(own_connections, display);
}

}  // namespace

X11Display::~X11Display() {
  Close();
}

Display* X11Display::Get() {
  if (lost_) Close();
  if (display_ != nullptr) return display_;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return nullptr;
  Adopt(display_);
  // Xlib's exit handler would end the process; this one only marks the connection.
  XSetIOErrorExitHandler(display_, OnLost, this);
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor) || lost_) {
    Close();
  }
  return display_;
}

void X11Display::OnLost(Display*, void* self) {
  auto* display = static_cast<X11Display*>(self);
  display->lost_ = true;
}

void X11Display::Close() {
  if (display_ == nullptr) return;
  Release(display_);
  // Xlib sends nothing more on a broken connection; it only frees it.
  XCloseDisplay(display_);
  display_ = nullptr;
  lost_ = false;
}

}  // namespace skeda
