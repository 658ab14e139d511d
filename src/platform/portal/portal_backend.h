// Typing on desktops whose compositor takes keys from other programs only through the desktop
// portal (GNOME, KDE Plasma): the desktop's scripting raises the window, the portal's remote
// desktop session types keysyms into it. A session lasts one send.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/keystroke_backend.h"
#include "platform/portal/desktop_windows.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/wayland_keymap.h"

namespace skeda {

class PortalBackend final : public KeystrokeBackend {
 public:
  // The keymap is read for every send's check of untypable characters.
  PortalBackend(DesktopWindows& windows, RemoteDesktopPortal& portal,
                std::function<std::optional<ActiveKeymap>()> keymap,
                std::chrono::microseconds key_pace = std::chrono::microseconds(1000));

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
  bool Fail(const QString& reason);
  bool OpenSession();
  bool Send(std::uint32_t keysym, bool pressed);

  DesktopWindows& windows_;
  RemoteDesktopPortal& portal_;
  std::function<std::optional<ActiveKeymap>()> keymap_;
  std::chrono::microseconds key_pace_;
  std::optional<std::uint64_t> target_;
  Text failure_;
};

}  // namespace skeda
