// Typing key actions into the active window of an X11 desktop with XTest.
#pragma once

#include <vector>

#include "platform/keystrokes.h"
#include "platform/x11/x11_display.h"

namespace skeda {

struct BorrowedKeys;

// Types through XTest with the key codes of the current keyboard map. Keysyms the map
// lacks are lent spare key codes for the line and given back afterwards; modifiers pressed
// are always released. Returns once the server, and as far as it can be told the target,
// has processed the line. A connection that breaks under a live server is replaced, and the new
// one releases what the line held and takes back what it lent.
class X11KeyTyper final : public KeyExecutor {
 public:
  explicit X11KeyTyper(X11Display& display) : display_(display) {}
  // Every keysym can be typed: those the map lacks are lent key codes.
  Text Untypable(const std::vector<std::vector<KeyAction>>&) override { return {}; }
  bool Type(const std::vector<KeyAction>& actions) override;

 private:
  // Types on the connection and notes what the line borrows from the server.
  bool TypeLine(Display* display, const std::vector<KeyAction>& actions, BorrowedKeys& borrowed);
  // Sends _NET_WM_PING and waits for the answer, which the target gives only after it has
  // handled every event before it; false when none comes in time.
  bool Ping(Display* display, unsigned long target);

  X11Display& display_;
  long ping_stamp_ = 0;  // tells our pings apart from the window manager's
};

}  // namespace skeda
