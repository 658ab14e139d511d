// One connection to the X server named by DISPLAY, shared by activation and typing.
#pragma once

// Xlib's own declaration, so that this header pulls in no Xlib macros.
typedef struct _XDisplay Display;

namespace skeda {

// A connection that breaks (the server ends, or closes it) does not end the process: it is
// marked lost, and the next Get() replaces it.
class X11Display {
 public:
  X11Display() = default;
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;
  ~X11Display();

  // The connection, opened on first use and anew after a loss; null when no X server can be
  // reached, tried again on the next call.
  Display* Get();

  // True once the connection from Get() has broken. It takes no more requests then: Xlib
  // would fail inside one once its request buffer is full.
  bool Lost() const { return lost_; }

 private:
  static void OnLost(Display* display, void* self);
  void Close();

  Display* display_ = nullptr;
  bool lost_ = false;
};

}  // namespace skeda
