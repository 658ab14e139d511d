// One connection to the X server named by DISPLAY, shared by activation and typing.
#pragma once

// Xlib's own declaration, so that this header pulls in no Xlib macros.
typedef struct _XDisplay Display;

namespace skeda {

class X11Display {
 public:
  X11Display() = default;
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;
  ~X11Display();

  // The connection, opened on first use; null when no X server can be reached, tried
  // again on the next call.
  Display* Get();

 private:
  Display* display_ = nullptr;
};

}  // namespace skeda
