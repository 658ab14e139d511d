// One way of reaching other programs' windows: the X server, a wlroots compositor, a desktop
// portal. The keystroke router looks a title up among the windows of every back end and lets
// the one that owns the match raise it and type.
#pragma once

#include <cstdint>
#include <vector>

#include "base/keys.h"
#include "base/text.h"

namespace skeda {

class KeystrokeBackend {
 public:
  // A top-level window as far as the title rule goes; the id means something to its back end
  // only.
  struct Window {
    std::uint64_t id = 0;
    Text title;
  };

  KeystrokeBackend() = default;
  KeystrokeBackend(const KeystrokeBackend&) = delete;
  KeystrokeBackend& operator=(const KeystrokeBackend&) = delete;
  virtual ~KeystrokeBackend() = default;

  // Empty while it can serve; otherwise a sentence for the user that says why it cannot and,
  // where that is known, what still works.
  virtual Text Unavailable() = 0;
  // The top-level windows it can raise and type into, topmost first where that is known.
  virtual std::vector<Window> Windows() = 0;
  // True while the window is still there.
  virtual bool Exists(std::uint64_t id) = 0;
  // Raises the window with the keyboard focus and waits, bounded, until it has it.
  virtual bool Activate(std::uint64_t id) = 0;
  // A sentence naming the characters of the lines that the activated window's desktop would
  // drop, and why; empty when every one can be typed. Asked before anything of a send is typed.
  virtual Text Untypable(const std::vector<std::vector<KeyAction>>& lines) = 0;
  // Types the actions into the window it activated last and returns once they have been
  // processed; false when they could not all be typed.
  virtual bool Type(const std::vector<KeyAction>& actions) = 0;
  // Why the last Activate or Type failed, for the user; empty when no more is known.
  virtual Text FailureReason() const = 0;
  // The send has ended: whatever was held for it (lent key codes, a session) is given back.
  virtual void EndSend() = 0;
  // Another back end has raised the window titled so, which may be one of this one's too
  // (XWayland's, in a Wayland session): returns once this one's server has given it the focus,
  // or after a bound; at once when none of its windows has the title.
  virtual void AwaitFocus(TextView title) = 0;
};

}  // namespace skeda
