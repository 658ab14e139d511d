#include "platform/portal/portal_backend.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <iterator>
#include <thread>

#include "platform/portal/portal_keysyms.h"
#include "platform/portal/untypable_characters.h"

namespace skeda {
namespace {

constexpr std::chrono::milliseconds kTargetCheckInterval{10};

// Characters go over the input method where the window takes text so, a letter held with Shift
// as its capital; line breaks, TABs and whatever Ctrl or Alt holds stay keys.
bool Committable(const KeyAction& action) {
  if (action.kind != KeyAction::Kind::kCharacter) return false;
  const char32_t c = action.character;
  if (action.modifiers == kShift) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  return action.modifiers == 0 && c != U'\r' && c != U'\n' && c != U'\t';
}

char32_t CommittedCharacter(const KeyAction& action) {
  if (action.modifiers == kShift && action.character >= U'a' && action.character <= U'z')
    return action.character - U'a' + U'A';
  return action.character;
}

std::vector<std::vector<KeyAction>> Keyed(const std::vector<std::vector<KeyAction>>& lines) {
  std::vector<std::vector<KeyAction>> keyed;
  for (const auto& line : lines) {
    keyed.emplace_back();
    std::copy_if(line.begin(), line.end(), std::back_inserter(keyed.back()),
                 [](const KeyAction& action) { return !Committable(action); });
  }
  return keyed;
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
  // Text committed over the input method arrives exactly whatever the layout; keys typed into
  // GTK windows while an input method runs were read with the Shift of the key before.
  commits_ = target_ && windows_.TakesCommittedText(*target_);
  // The first key that the input method passes on to a window was seen lost now and then: a
  // modifier that acts on nothing goes first.
  if (commits_ && (!Send(XKB_KEY_Shift_L, true) || !Send(XKB_KEY_Shift_L, false))) return {};
  if (windows_.TypesKeysymsOutsideLayout()) return {};
  send_keymap_ = keymap_();
  // Without a keymap nothing is known to be dropped.
  if (!send_keymap_) return {};
  const std::vector<std::vector<KeyAction>> keyed = commits_ ? Keyed(lines) : lines;
  if (windows_.TypesWithFirstLayout() && send_keymap_->layout != send_keymap_->first_layout) {
    // Each character goes as the keysym of the first layout on its key, which the compositor
    // reads with the active one; one with no such keysym cannot be typed.
    std::unordered_set<std::uint32_t> reachable;
    for (const auto& [keysym, first] : send_keymap_->first_layout_keysym) reachable.insert(keysym);
    const Text missing = UntypableCharacters(keyed, reachable);
    if (missing.empty()) return {};
    return u"Nothing was sent: this desktop types with its first keyboard layout \"" +
           FromUtf8(send_keymap_->first_layout) + u"\" the keys that the active one, \"" +
           FromUtf8(send_keymap_->layout) +
           u"\", then reads, and these characters of the active layout cannot be reached so: " +
           missing + u". Switch to the first layout, or leave them out.";
  }
  const Text missing = UntypableCharacters(keyed, send_keymap_->keysyms);
  if (missing.empty()) return {};
  const Text layout =
      send_keymap_->layout.empty() ? Text() : u" \"" + FromUtf8(send_keymap_->layout) + u"\"";
  Text reason = u"Nothing was sent: this desktop types only the characters of its keyboard layout" +
                layout + u" and drops any other without a word, and these are not in it: " +
                missing + u". Switch to a layout that holds them, or leave them out.";
  if (windows_.CommitsText() && !commits_) {
    reason +=
        u" Other characters reach only windows that take text from the desktop's input "
        u"method (GTK programs, Firefox, Chromium), which this one does not.";
  }
  return reason;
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
  if (commits_) std::this_thread::sleep_for(pace_.input_method_key);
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
  if (!commits_) return SendKeys(actions);
  // Runs of characters are committed, the rest typed as keys, one after the other in order.
  for (auto it = actions.begin(); it != actions.end();) {
    const bool committed = Committable(*it);
    auto end = std::find_if(it, actions.end(), [committed](const KeyAction& action) {
      return Committable(action) != committed;
    });
    if (committed) {
      std::u32string text;
      for (; it != end; ++it) text.append(it->count, CommittedCharacter(*it));
      if (!Commit(text)) return false;
    } else if (!SendKeys(std::vector<KeyAction>(it, end))) {
      return false;
    } else {
      it = end;
    }
  }
  return true;
}

bool PortalBackend::Commit(const std::u32string& text) {
  // The last key event has had its own pause already.
  if (!last_committed_ && unsettled_)
    std::this_thread::sleep_for(pace_.commit_switch - pace_.input_method_key);
  last_committed_ = true;
  unsettled_ = true;
  const QString utf16 = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
  if (windows_.CommitText(*target_, portal_.SessionHandle(), utf16)) return true;
  return Fail(QStringLiteral(
      "The desktop did not take the text for the window (it lost the focus, or the remote "
      "desktop session ended); the rest of the line was not typed."));
}

bool PortalBackend::SendKeys(const std::vector<KeyAction>& actions) {
  if (last_committed_) std::this_thread::sleep_for(pace_.commit_switch);
  last_committed_ = false;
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
  commits_ = false;
  last_committed_ = false;
  // The session stays for the next send; one unused for long is given back.
  if (portal_.IsOpen()) idle_.start(pace_.idle);
}

}  // namespace skeda
