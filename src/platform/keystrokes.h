// Keystroke injection: bringing a window to the front by its title and typing keys into it.
#pragma once

#include <vector>

#include "base/keys.h"
#include "base/text.h"

namespace skeda {

class WindowActivator {
 public:
  WindowActivator() = default;
  WindowActivator(const WindowActivator&) = delete;
  WindowActivator& operator=(const WindowActivator&) = delete;
  virtual ~WindowActivator() = default;
  // Brings the window titled so, or else one whose title begins so, to the front with the
  // keyboard focus; false when none matches, the title is empty or there is no desktop.
  virtual bool Activate(TextView title) = 0;
  // Why the last activation failed, as a sentence for the user; empty when nothing more is
  // known than that no window has the title.
  virtual Text FailureReason() const = 0;
  // The send has ended: what was held for it is given back.
  virtual void EndSend() = 0;
};

class KeyExecutor {
 public:
  KeyExecutor() = default;
  KeyExecutor(const KeyExecutor&) = delete;
  KeyExecutor& operator=(const KeyExecutor&) = delete;
  virtual ~KeyExecutor() = default;
  // A sentence naming the characters of the lines that the active window's desktop would drop;
  // empty when every one can be typed. Asked before the first line of a send is typed.
  virtual Text Untypable(const std::vector<std::vector<KeyAction>>& lines) = 0;
  // Types the actions into the active window and returns once they have been processed;
  // false when they could not all be typed.
  virtual bool Type(const std::vector<KeyAction>& actions) = 0;
  // Why the last Type failed, as a sentence for the user; empty when nothing more is known.
  virtual Text FailureReason() const = 0;
};

}  // namespace skeda
