// The windows of a wlroots-family compositor as a keystroke back end: they are listed and
// raised through the foreign-toplevel protocol, XWayland's included, and typed into through a
// virtual keyboard with a map of the program's own.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/keystroke_backend.h"
#include "platform/program_pace.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_keyboard.h"

namespace skeda {

class WaylandBackend final : public KeystrokeBackend {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names, now and again after the connection is
  // lost.
  WaylandBackend();
  ~WaylandBackend() override;

  Text Unavailable() override;
  std::vector<Window> Windows() override;
  bool Exists(std::uint64_t id) override;
  bool Activate(std::uint64_t id) override;
  Text Untypable(const std::vector<std::vector<KeyAction>>& lines) override;
  bool Type(const std::vector<KeyAction>& actions) override;
  Text FailureReason() const override { return failure_; }
  void EndSend() override;
  // Its keys go to the window the compositor focuses, whoever raised it.
  void AwaitFocus(TextView) override {}

 private:
  struct Stroke {
    xkb_keysym_t keysym = 0;
    std::uint8_t modifiers = 0;  // KeyModifier bits
  };

  // The connection, made anew when the last one was lost; null when no compositor answers.
  WaylandConnection* Connection();
  bool Serves();
  // Makes the map hold the keysyms of the strokes from the first on: all of them, with those of
  // the map in use where they fit; false when the compositor is gone.
  bool MapFrom(const std::vector<Stroke>& strokes, std::size_t first);
  // True while the window activated last is open and has the focus.
  bool HasFocus() const;
  // Lets the target catch up for the time, once the compositor has passed on every key sent.
  void Rest(std::chrono::microseconds time);
  bool Fail(Text reason);

  std::unique_ptr<WaylandConnection> connection_;
  std::unique_ptr<WaylandKeyboard> keyboard_;
  std::vector<xkb_keysym_t> mapped_;  // the keysyms of the map in use
  std::uint64_t target_ = 0;          // the window activated last
  std::uint64_t paced_ = 0;           // the window pace_ is for
  TargetPace pace_;
  bool new_send_ = true;  // no window has been activated since the last send ended
  Text failure_;
};

}  // namespace skeda
