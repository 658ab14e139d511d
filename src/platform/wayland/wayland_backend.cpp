#include "platform/wayland/wayland_backend.h"

#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_set>

#include "foreign-toplevel-management-v1-client.h"
#include "platform/wayland/client_process.h"
#include "platform/x11/keysyms.h"

namespace skeda {
namespace {

// How long a window may take to report the focus after it was asked to take it.
constexpr auto kActivationTimeout = std::chrono::seconds(3);
// Strokes between two looks at what the compositor said (the target closing, the connection
// going, the focus moving), and between two waits for it to catch up.
constexpr std::size_t kStrokesPerLook = 32;
constexpr std::size_t kStrokesPerRoundtrip = 128;

xkb_keysym_t ActionKeysym(const KeyAction& action) {
  if (action.kind == KeyAction::Kind::kNamedKey) {
    return static_cast<xkb_keysym_t>(NamedKeySym(action.key));
  }
  // With Ctrl or Alt a capital letter is its key, as the template editors record it (^E).
  char32_t character =
      (action.modifiers & (kCtrl | kAlt)) != 0 ? LetterKey(action.character) : action.character;
  return static_cast<xkb_keysym_t>(CharacterKeySyms(character)[0]);
}

// Return, TAB, Delete, the arrows and the other function keys, and keys held with Ctrl or Alt.
bool TypesNoText(xkb_keysym_t keysym, std::uint8_t modifiers) {
  return (keysym >= 0xff00 && keysym <= 0xffff) || (modifiers & (kCtrl | kAlt)) != 0;
}

std::u16string CharacterName(char32_t character) {
  std::string hex = "0123456789ABCDEF";
  std::u16string name = u"U+";
  std::string digits;
  for (char32_t rest = character; rest != 0 || digits.size() < 4; rest >>= 4) {
    digits.insert(digits.begin(), hex[rest & 0xF]);
  }
  for (char digit : digits) name.push_back(static_cast<char16_t>(digit));
  return name;
}

}  // namespace

WaylandBackend::WaylandBackend() {
  Connection();
}

WaylandBackend::~WaylandBackend() {
  keyboard_.reset();
}

WaylandConnection* WaylandBackend::Connection() {
  if (connection_ && connection_->lost()) {
    keyboard_.reset();
    mapped_.clear();
    connection_.reset();
  }
  if (!connection_) {
    connection_ = std::make_unique<WaylandConnection>();
    keyboard_ = std::make_unique<WaylandKeyboard>(*connection_);
    // The keyboard joins the seat now rather than at the first send: a client learns of a new
    // keyboard on a seat that had none only once it has asked for it, and keys sent before
    // that are lost to it.
    if (connection_->ok() && connection_->lists_toplevels()) keyboard_->Open();
  }
  return connection_->ok() ? connection_.get() : nullptr;
}

bool WaylandBackend::Serves() {
  WaylandConnection* connection = Connection();
  return connection != nullptr && connection->lists_toplevels() &&
         connection->keyboards() != nullptr && connection->seat() != nullptr;
}

Text WaylandBackend::Unavailable() {
  WaylandConnection* connection = Connection();
  if (connection == nullptr) {
    return u"No Wayland compositor answers at WAYLAND_DISPLAY, so no Wayland window can "
           u"receive keys.";
  }
  if (Serves()) return {};
  Text missing;
  if (!connection->lists_toplevels()) missing = u"list and raise other programs' windows";
  if (connection->keyboards() == nullptr || connection->seat() == nullptr) {
    if (!missing.empty()) missing += u" or ";
    missing += u"type into them";
  }
  return u"This Wayland compositor lets no program " + missing +
         u" (GNOME's and KDE's do not; sway and the other wlroots-based ones do), so only the "
         u"windows of X11 programs running under XWayland can receive keys here.";
}

std::vector<KeystrokeBackend::Window> WaylandBackend::Windows() {
  std::vector<Window> windows;
  if (!Serves() || !connection_->DispatchPending()) return windows;
  std::vector<std::pair<std::uint64_t, const WaylandConnection::Toplevel*>> open;
  for (const auto& [id, toplevel] : connection_->toplevels()) open.emplace_back(id, &toplevel);
  // The one with the focus first, then the others by how recently they had it, the newest
  // window first among those that never had it.
  std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) {
    if (a.second->activated != b.second->activated) return a.second->activated;
    if (a.second->activated_order != b.second->activated_order) {
      return a.second->activated_order > b.second->activated_order;
    }
    return a.first > b.first;
  });
  for (const auto& [id, toplevel] : open) windows.push_back(Window{id, FromUtf8(toplevel->title)});
  return windows;
}

bool WaylandBackend::Exists(std::uint64_t id) {
  if (!Serves() || !connection_->DispatchPending()) return false;
  return connection_->toplevels().contains(id);
}

bool WaylandBackend::Activate(std::uint64_t id) {
  failure_.clear();
  if (!Serves()) return Fail(Unavailable());
  // The keyboard joins the seat before the window takes the focus, so the window has its
  // keyboard when the focus arrives.
  if (!keyboard_->Open()) {
    return Fail(connection_->ok() ? u"The compositor did not add a virtual keyboard to its seat."
                                  : u"The connection to the Wayland compositor was lost.");
  }
  auto toplevel = connection_->toplevels().find(id);
  if (toplevel == connection_->toplevels().end()) return Fail(u"The window has closed.");
  bool had_focus = toplevel->second.activated;
  zwlr_foreign_toplevel_handle_v1_activate(toplevel->second.handle, connection_->seat());
  // The state counts only once the compositor has handled the request: a window that had the
  // focus before may have lost it meanwhile to one that just opened.
  connection_->Roundtrip();
  bool activated = connection_->WaitUntil(
      [&] {
        auto now = connection_->toplevels().find(id);
        return now == connection_->toplevels().end() || now->second.activated;
      },
      kActivationTimeout);
  if (!connection_->toplevels().contains(id)) return Fail(u"The window has closed.");
  if (!activated) {
    return Fail(connection_->ok() ? u"The compositor did not give the window the keyboard focus."
                                  : u"The connection to the Wayland compositor was lost.");
  }
  target_ = id;
  if (paced_ != id) {
    paced_ = id;
    pace_ = PaceOfProgram(connection_->toplevels().at(id).app_id);
    pace_.settling_process = LocalClientProcess(pace_.executable);
  }
  // The compositor has sent the window the focus; a program that is slow to take it in drops
  // the keys that come meanwhile.
  if (!had_focus) {
    if (pace_.settling_process != 0) {
      LetSettle(pace_);
    } else {
      std::this_thread::sleep_for(pace_.after_focus);
    }
  }
  // The compositor may have given the keyboard a map of its own since the last send (sway does
  // so when the user's keyboard layout is set anew), so each send starts with the map sent again.
  if (new_send_) {
    mapped_.clear();
    keyboard_->ForgetKeymap();
    new_send_ = false;
  }
  return true;
}

Text WaylandBackend::Untypable(const std::vector<std::vector<KeyAction>>& lines) {
  std::unordered_set<char32_t> listed;
  Text names;
  for (const auto& line : lines) {
    for (const KeyAction& action : line) {
      if (ActionKeysym(action) != XKB_KEY_NoSymbol || !listed.insert(action.character).second) {
        continue;
      }
      if (!names.empty()) names += u", ";
      names += CharacterName(action.character);
    }
  }
  if (names.empty()) return {};
  return u"These characters stand for no key and cannot be typed: " + names + u".";
}

bool WaylandBackend::MapFrom(const std::vector<Stroke>& strokes, std::size_t first) {
  std::vector<xkb_keysym_t> wanted;
  for (std::size_t i = first; i < strokes.size(); ++i) wanted.push_back(strokes[i].keysym);
  std::vector<xkb_keysym_t> together = mapped_;
  together.insert(together.end(), wanted.begin(), wanted.end());
  if (VirtualKeymap::KeysNeeded(together) > VirtualKeymap::kCapacity) {
    // A line with more distinct keys than a map holds is typed with one map after another.
    together.clear();
    for (xkb_keysym_t keysym : wanted) {
      together.push_back(keysym);
      if (VirtualKeymap::KeysNeeded(together) > VirtualKeymap::kCapacity) {
        together.pop_back();
        break;
      }
    }
  }
  mapped_ = together;
  return keyboard_->UseKeymap(VirtualKeymap(mapped_));
}

bool WaylandBackend::Type(const std::vector<KeyAction>& actions) {
  failure_.clear();
  if (target_ == 0) return Fail(u"No Wayland window has been activated to receive the keys.");
  if (!connection_->ok()) return Fail(u"The connection to the Wayland compositor was lost.");
  std::vector<Stroke> strokes;
  for (const KeyAction& action : actions) {
    xkb_keysym_t keysym = ActionKeysym(action);
    if (keysym == XKB_KEY_NoSymbol) return Fail(Untypable({actions}));
    strokes.insert(strokes.end(), action.count, Stroke{keysym, action.modifiers});
  }

  bool mapped = true;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    std::optional<VirtualKeymap::Place> place;
    if (keyboard_->keymap()) place = keyboard_->keymap()->Find(strokes[i].keysym);
    if (!place) {
      keyboard_->SetModifiers(0);
      mapped = MapFrom(strokes, i);
      if (!mapped) break;
      place = keyboard_->keymap()->Find(strokes[i].keysym);
    }
    const VirtualKeymap& keymap = *keyboard_->keymap();
    std::uint32_t mask = 0;
    if ((strokes[i].modifiers & kShift) != 0 || place->shifted) mask |= keymap.shift_mask();
    if ((strokes[i].modifiers & kCtrl) != 0) mask |= keymap.control_mask();
    if ((strokes[i].modifiers & kAlt) != 0) mask |= keymap.alt_mask();
    keyboard_->SetModifiers(mask);
    xkb_keysym_t keysym = strokes[i].keysym;
    bool line_end = keysym == XKB_KEY_Return || keysym == XKB_KEY_KP_Enter;
    // Keysyms of characters outside the Basic Multilingual Plane.
    bool astral = keysym >= 0x1010000 && keysym <= 0x110FFFF;
    if (astral) {
      Rest(pace_.around_astral);
      LetSettle(pace_);
    }
    keyboard_->Tap(place->key);
    std::chrono::microseconds rest = pace_.per_key;
    if (line_end) rest = std::max<std::chrono::microseconds>(rest, pace_.after_line_end);
    if (astral) rest = std::max<std::chrono::microseconds>(rest, pace_.around_astral);
    Rest(rest);
    if (pace_.settling_process != 0 && (astral || TypesNoText(keysym, strokes[i].modifiers))) {
      connection_->Roundtrip();
      LetSettle(pace_);
    }
    // Keys meant for a window that has gone, or lost the focus, must not land in another one.
    if ((i + 1) % kStrokesPerLook == 0 && (!connection_->DispatchPending() || !HasFocus())) break;
    if ((i + 1) % kStrokesPerRoundtrip == 0 && !connection_->Roundtrip()) break;
  }
  keyboard_->ReleaseAll();
  bool done = connection_->Roundtrip();
  if (!connection_->ok()) {
    return Fail(u"The connection to the Wayland compositor was lost while keys were typed.");
  }
  if (!connection_->toplevels().contains(target_)) {
    return Fail(u"The window closed while keys were typed into it.");
  }
  if (!HasFocus()) {
    return Fail(u"The window lost the keyboard focus while keys were typed into it.");
  }
  if (!mapped) return Fail(u"The Wayland compositor did not take the keyboard map for the keys.");
  return done || Fail(u"The Wayland compositor stopped answering while keys were typed.");
}

void WaylandBackend::EndSend() {
  if (connection_ && connection_->ok()) keyboard_->ReleaseAll();
  target_ = 0;
  new_send_ = true;
}

bool WaylandBackend::HasFocus() const {
  auto target = connection_->toplevels().find(target_);
  return target != connection_->toplevels().end() && target->second.activated;
}

void WaylandBackend::Rest(std::chrono::microseconds time) {
  if (time.count() == 0) return;
  connection_->Roundtrip();
  std::this_thread::sleep_for(time);
}

bool WaylandBackend::Fail(Text reason) {
  failure_ = std::move(reason);
  return false;
}

}  // namespace skeda
