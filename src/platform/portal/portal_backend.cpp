#include "platform/portal/portal_backend.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <thread>

#include "platform/portal/portal_keysyms.h"
#include "platform/portal/untypable_characters.h"

namespace skeda {
namespace {

constexpr std::chrono::milliseconds kTargetCheckInterval{10};

bool IsModifier(std::uint32_t keysym) {
  return keysym == XKB_KEY_Shift_L || keysym == XKB_KEY_Control_L || keysym == XKB_KEY_Alt_L;
}

}  // namespace

PortalBackend::PortalBackend(DesktopWindows& windows, RemoteDesktopPortal& portal,
                             std::function<std::optional<ActiveKeymap>()> keymap, PortalPace pace)
    : windows_(windows), portal_(portal), keymap_(std::move(keymap)), pace_(pace) {
  idle_.setSingleShot(true);
  idle_.callOnTimeout([this] { portal_.Close(); });
}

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
  idle_.stop();
  if (target_ != id) Settle();
  if (!windows_.Activate(id)) {
    target_.reset();
    return Fail(QStringLiteral("The desktop did not raise the window."));
  }
  target_ = id;
  // The session, and with it the user's consent, is asked for at the first send: a refusal
  // fails the activation, so the send stops with the reason instead of going on to the next
  // line.
  return OpenSession();
}

Text PortalBackend::Untypable(const std::vector<std::vector<KeyAction>>& lines) {
  send_keymap_.reset();
  if (windows_.TypesKeysymsOutsideLayout()) return {};
  send_keymap_ = keymap_();
  // Without a keymap nothing is known to be dropped.
  if (!send_keymap_) return {};
  if (windows_.TypesWithFirstLayout() && send_keymap_->layout != send_keymap_->first_layout) {
    // Each character goes as the keysym of the first layout on its key, which the compositor
    // reads with the active one; one with no such keysym cannot be typed.
    std::unordered_set<std::uint32_t> reachable;
    for (const auto& [keysym, first] : send_keymap_->first_layout_keysym) reachable.insert(keysym);
    const Text missing = UntypableCharacters(lines, reachable);
    if (missing.empty()) return {};
    return u"Nothing was sent: this desktop types with its first keyboard layout \"" +
           FromUtf8(send_keymap_->first_layout) + u"\" the keys that the active one, \"" +
           FromUtf8(send_keymap_->layout) +
           u"\", then reads, and these characters of the active layout cannot be reached so: " +
           missing + u". Switch to the first layout, or leave them out.";
  }
  const Text missing = UntypableCharacters(lines, send_keymap_->keysyms);
  if (missing.empty()) return {};
  const Text layout =
      send_keymap_->layout.empty() ? Text() : u" \"" + FromUtf8(send_keymap_->layout) + u"\"";
  return u"Nothing was sent: this desktop types only the characters of its keyboard layout" +
         layout + u" and drops any other without a word, and these are not in it: " + missing +
         u". Switch to a layout that holds them, or leave them out.";
}

bool PortalBackend::OpenSession() {
  if (portal_.IsOpen()) return true;
  if (!portal_.Open()) return Fail(portal_.FailureReason());
  // A fresh session may lose its first keysyms while the compositor sets up its keyboard: a
  // modifier that acts on nothing goes first, released at once.
  if (!Send(XKB_KEY_Shift_L, true) || !Send(XKB_KEY_Shift_L, false)) return false;
  std::this_thread::sleep_for(pace_.session_start);
  return true;
}

bool PortalBackend::Send(std::uint32_t keysym, bool pressed) {
  if (!portal_.NotifyKeysym(keysym, pressed)) return Fail(portal_.FailureReason());
  unsettled_ = true;
  if (IsModifier(keysym)) std::this_thread::sleep_for(pace_.after_modifier);
  return true;
}

void PortalBackend::Settle() {
  if (!unsettled_) return;
  std::this_thread::sleep_for(pace_.settle);
  unsettled_ = false;
}

bool PortalBackend::Type(const std::vector<KeyAction>& actions) {
  failure_.clear();
  if (!target_ || !Exists(*target_)) {
    return Fail(QStringLiteral("The window closed before the keys were typed."));
  }
  if (!portal_.IsOpen())
    return Fail(QStringLiteral("The desktop ended the session that types keys."));
  const auto* first_layout = send_keymap_ && windows_.TypesWithFirstLayout()
                                 ? &send_keymap_->first_layout_keysym
                                 : nullptr;
  std::vector<KeysymEvent> held;
  auto checked = std::chrono::steady_clock::now();
  for (KeysymEvent event : KeysymEvents(actions)) {
    if (first_layout) {
      if (auto it = first_layout->find(event.keysym); it != first_layout->end())
        event.keysym = it->second;
    }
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
      // Whatever the line still holds down is let go; a session the portal failed is closed,
      // so that the next send opens a sound one.
      for (const KeysymEvent& key : held) portal_.NotifyKeysym(key.keysym, false);
      if (!gone) portal_.Close();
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
  Settle();
  target_.reset();
  send_keymap_.reset();
  // The session stays for the next send; one unused for long is given back.
  if (portal_.IsOpen()) idle_.start(pace_.idle);
}

}  // namespace skeda
