// Typing key actions into the active window of an X11 desktop with XTest.
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/keystrokes.h"
#include "platform/x11/target_pace.h"
#include "platform/x11/x11_display.h"

namespace skeda {

// What typing has borrowed from the server.
struct BorrowedKeys {
  std::bitset<256> pressed;         // every key code pressed; after a loss any may still be down
  std::vector<unsigned char> lent;  // key codes lent and not yet given back
  std::array<std::uint64_t, 256> last_press{};  // when each key code was pressed last
  std::uint64_t presses = 0;
  std::array<std::uint64_t, 256> given_back{};  // when each key code was given back last
  std::uint64_t give_backs = 0;
};

// Types through XTest with the key codes of the current keyboard map. Keysyms the map
// lacks are lent spare key codes, kept for the rest of the send and given back when it ends;
// modifiers pressed are always released. Returns once the server, and as far as it can be
// told the target, has processed the line. A connection that breaks under a live server is
// replaced, and the new one releases what the line held and takes back what was lent.
class X11KeyTyper final : public KeyExecutor {
 public:
  explicit X11KeyTyper(X11Display& display) : display_(display) {}
  X11KeyTyper(const X11KeyTyper&) = delete;
  X11KeyTyper& operator=(const X11KeyTyper&) = delete;
  // Gives back what a send that was never ended still has lent.
  ~X11KeyTyper() override;

  // Every keysym can be typed: those the map lacks are lent key codes.
  Text Untypable(const std::vector<std::vector<KeyAction>>&) override { return {}; }
  // Stops the line once the keyboard focus has left the window that had it when the line
  // began, so that no key lands in another window.
  bool Type(const std::vector<KeyAction>& actions) override;
  Text FailureReason() const override { return failure_; }

  // The send has ended: once the target can no longer need them, the lent key codes go back.
  void EndSend();

 private:
  class Line;

  // Types on the connection; what it borrows is noted in borrowed_, how many keys it typed in
  // typed_.
  bool TypeLine(Display* display, const std::vector<KeyAction>& actions);
  // True while the keyboard focus is within the window of the line.
  bool FocusStays(Display* display) const;
  // Notes why the line stopped; false.
  bool Fail(Text reason);
  // Notes that the cause stopped the line after the keys typed so far; false.
  bool CutShort(TextView cause);
  // Waits until the target has looked up every key sent so far, as far as that can be told,
  // so that a lent key code can change its symbol.
  void AwaitMapChange(Display* display);
  // Sends _NET_WM_PING and waits for the answer, which the target gives only after it has
  // handled every event before it; false when none comes in time.
  bool Ping(Display* display, unsigned long target);
  // Puts the count lent key codes pressed longest ago back to no symbol.
  void GiveBack(Display* display, std::size_t count);
  // Lets the target catch up for the time, once the server has every key sent before.
  void Rest(Display* display, std::chrono::microseconds time);
  // After a broken connection: a new one releases the keys and takes the lent symbols off.
  void GiveBackAfterLoss();

  X11Display& display_;
  BorrowedKeys borrowed_;
  unsigned long target_ = 0;  // the top-level window of the last line, for pings
  bool target_pings_ = false;
  bool ewmh_ = false;          // a window manager tells which window is active
  unsigned long focus_ = 0;    // the focus when the line began, where no top-level is known
  std::size_t typed_ = 0;      // keys of the line typed so far
  std::size_t line_keys_ = 0;  // keys of the line in all
  Text failure_;
  TargetPace pace_;
  long ping_stamp_ = 0;  // tells our pings apart from the window manager's
};

}  // namespace skeda
