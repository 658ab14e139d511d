// The keystroke back ends of the session the program runs in, chosen in this one place.
#pragma once

#include <memory>
#include <vector>

#include "platform/keystroke_backend.h"
#include "platform/keystroke_router.h"
#include "platform/portal/session_portal.h"
#include "platform/x11/x11_display.h"

namespace skeda {

class SessionKeystrokes {
 public:
  SessionKeystrokes();
  SessionKeystrokes(const SessionKeystrokes&) = delete;
  SessionKeystrokes& operator=(const SessionKeystrokes&) = delete;

  WindowActivator& activator() { return *router_; }
  KeyExecutor& keys() { return *router_; }

 private:
  X11Display display_;
  std::unique_ptr<SessionPortal> portal_;  // on GNOME and KDE Plasma under Wayland
  std::vector<std::unique_ptr<KeystrokeBackend>> backends_;  // preferred first
  std::unique_ptr<KeystrokeRouter> router_;
};

}  // namespace skeda
