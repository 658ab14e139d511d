// The windows of an X server as a keystroke back end: X11 sessions and the XWayland windows
// of Wayland sessions.
#pragma once

#include "platform/keystroke_backend.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_key_typer.h"
#include "platform/x11/x11_window_activator.h"

namespace skeda {

class X11Backend final : public KeystrokeBackend {
 public:
  explicit X11Backend(X11Display& display)
      : display_(display), activator_(display), keys_(display) {}

  Text Unavailable() override;
  std::vector<Window> Windows() override;
  bool Exists(std::uint64_t id) override;
  bool Activate(std::uint64_t id) override;
  Text Untypable(const std::vector<std::vector<KeyAction>>&) override { return {}; }
  bool Type(const std::vector<KeyAction>& actions) override;
  Text FailureReason() const override { return failure_; }
  void AwaitFocus(TextView title) override;
  void EndSend() override { keys_.EndSend(); }

 private:
  X11Display& display_;
  X11WindowActivator activator_;
  X11KeyTyper keys_;
  Text failure_;
};

}  // namespace skeda
