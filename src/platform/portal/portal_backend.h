// Typing on desktops whose compositor takes keys from other programs only through the desktop
// portal (GNOME, KDE Plasma): the desktop's scripting raises the window, the portal's remote
// desktop session types keysyms into it. The session, and with it the user's consent, lasts
// from the first send until Skeda ends or no send has come for a while.
#pragma once

#include <QTimer>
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

// The waits that keep a desktop's typing exact. Keys go one call at a time, each reply awaited:
// calls in flight together reach the compositor in any order.
struct PortalPace {
  // After the Shift tap that opens a session: GNOME and Plasma 6 drop the first keys of a new one.
  std::chrono::milliseconds session_start{0};
  // After the last key of a send, before the focus may move: the last replies come before the
  // compositor has handed the keys on.
  std::chrono::milliseconds settle{150};
  // After each key event into a window that takes text from the input method: its keys pass
  // through the input method, which loses them, or reads them with the modifiers of a moment
  // later, when they come faster.
  std::chrono::milliseconds input_method_key{10};
  // Between text committed over the input method and keys, either way: the two travel apart
  // and arrive in either order when they come back to back.
  std::chrono::milliseconds commit_switch{20};
  // A session that no send has used for so long is closed.
  std::chrono::milliseconds idle{std::chrono::minutes(10)};
};

class PortalBackend final : public KeystrokeBackend {
 public:
  // The keymap is read for every send's check of untypable characters.
  PortalBackend(DesktopWindows& windows, RemoteDesktopPortal& portal,
                std::function<std::optional<ActiveKeymap>()> keymap, PortalPace pace = {});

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
  bool SendKeys(const std::vector<KeyAction>& actions);
  bool Commit(const std::u32string& text);
  void Settle();

  DesktopWindows& windows_;
  RemoteDesktopPortal& portal_;
  std::function<std::optional<ActiveKeymap>()> keymap_;
  PortalPace pace_;
  // The keymap of the running send, read by its check.
  std::optional<ActiveKeymap> send_keymap_;
  // The running send's text goes over the desktop's input method, its keys as keysyms.
  bool commits_ = false;
  // Whether the last thing sent was text committed, or keys.
  bool last_committed_ = false;
  std::optional<std::uint64_t> target_;
  // Keys have been sent that the compositor may not have handed on yet.
  bool unsettled_ = false;
  QTimer idle_;
  Text failure_;
};

}  // namespace skeda
