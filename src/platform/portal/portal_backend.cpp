#include "platform/portal/portal_backend.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <thread>

#include "platform/portal/portal_keysyms.h"
#include "platform/portal/untypable_characters.h"

namespace skeda {
namespace {

constexpr std::chrono::milliseconds kTargetCheckInterval{10};
// How long a fresh session's keyboard takes to come up after the modifier that wakes it: without
// the pause Plasma 6.3 lost the first key after its consent dialog in most sends.
constexpr std::chrono::milliseconds kSessionSettle{100};

}  // namespace

PortalBackend::PortalBackend(DesktopWindows& windows, RemoteDesktopPortal& portal,
                             std::function<std::optional<ActiveKeymap>()> keymap,
                             std::chrono::microseconds key_pace)
    : windows_(windows), portal_(portal), keymap_(std::move(keymap)), key_pace_(key_pace) {}

bool PortalBackend::Fail(const QString& reason) {
  failure_ = reason.toStdU16String();
  return false;
}

Text PortalBackend::Unavailable() {
  return windows_.Unavailable().toStdU16String();
}

std::vector<KeystrokeBackend::Window> PortalBackend::Windows() {
  return windows_.List();
}

bool PortalBackend::Exists(std::uint64_t id) {
  const std::vector<Window> windows = windows_.List();
  return std::any_of(windows.begin(), windows.end(),
                     [id](const Window& window) { return window.id == id; });
}

bool PortalBackend::Activate(std::uint64_t id) {
  failure_.clear();
  if (!windows_.Activate(id)) {
    // A target that is gone ends the session, so nothing lands in another window.
    portal_.Close();
    target_.reset();
    return Fail(QStringLiteral("The desktop did not raise the window."));
  }
  target_ = id;
  // The session, and with it the user's consent, is asked for here: a refusal fails the
  // activation, so the send stops with the reason instead of going on to the next line.
  return OpenSession();
}

Text PortalBackend::Untypable(const std::vector<std::vector<KeyAction>>& lines) {
  if (windows_.TypesKeysymsOutsideLayout()) return {};
  const std::optional<ActiveKeymap> keymap = keymap_();
  // Without a keymap nothing is known to be dropped.
  if (!keymap) return {};
  return UntypableCharacters(lines, keymap->keysyms, keymap->layout);
}

bool PortalBackend::OpenSession() {
  if (portal_.IsOpen()) return true;
  if (!portal_.Open()) return Fail(portal_.FailureReason());
  // A fresh session may lose its first keysyms while the compositor sets up its keyboard: a
  // modifier that acts on nothing goes first, released at once, and the keyboard settles.
  if (!Send(XKB_KEY_Shift_L, true) || !Send(XKB_KEY_Shift_L, false)) return false;
  std::this_thread::sleep_for(kSessionSettle);
  return true;
}

bool PortalBackend::Send(std::uint32_t keysym, bool pressed) {
  if (!portal_.NotifyKeysym(keysym, pressed)) return Fail(portal_.FailureReason());
  // Keys that come without any pause leave modifiers stuck on some desktops.
  std::this_thread::sleep_for(key_pace_);
  return true;
}

bool PortalBackend::Type(const std::vector<KeyAction>& actions) {
  failure_.clear();
  if (!target_ || !Exists(*target_)) {
    portal_.Close();
    return Fail(QStringLiteral("The window closed before the keys were typed."));
  }
  if (!portal_.IsOpen())
    return Fail(QStringLiteral("The desktop ended the session that types keys."));
  std::vector<KeysymEvent> held;
  auto checked = std::chrono::steady_clock::now();
  for (const KeysymEvent& event : KeysymEvents(actions)) {
    // A target that closes stops the line, so the rest does not land in the window that gets
    // the focus next. Asking the desktop takes a few milliseconds, so it is asked between keys
    // after a short while, never with a key held.
    bool gone = false;
    if (event.pressed && held.empty() &&
        std::chrono::steady_clock::now() - checked >= kTargetCheckInterval) {
      gone = !Exists(*target_);
      checked = std::chrono::steady_clock::now();
      if (gone)
        failure_ =
            u"The window closed while the keys were typed; the rest of the line was not typed.";
    }
    if (gone || !Send(event.keysym, event.pressed)) {
      // Whatever the line still holds down is let go before the session ends.
      for (const KeysymEvent& key : held) portal_.NotifyKeysym(key.keysym, false);
      portal_.Close();
      return false;
    }
    if (event.pressed) {
      held.push_back(event);
    } else {
      std::erase(held, KeysymEvent{event.keysym, true});
    }
  }
  return true;
}

void PortalBackend::EndSend() {
  portal_.Close();
  target_.reset();
}

}  // namespace skeda
