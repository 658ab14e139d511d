// Keystroke injection: bringing a window to the front by its title and typing keys into it.
#pragma once

#include <vector>

#include "platform/keys.h"
#include "platform/text.h"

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
};

class KeyExecutor {
 public:
  KeyExecutor() = default;
  KeyExecutor(const KeyExecutor&) = delete;
  KeyExecutor& operator=(const KeyExecutor&) = delete;
  virtual ~KeyExecutor() = default;
  // Types the actions into the active window and returns once they have been processed;
  // false when they could not all be typed.
  virtual bool Type(const std::vector<KeyAction>& actions) = 0;
};

}  // namespace skeda
