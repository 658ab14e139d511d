#include "platform/x11/x11_key_typer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/x11/keyboard_map.h"
#include "platform/x11/keysyms.h"
#include "platform/x11/target_pace.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_windows.h"

namespace skeda {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A focus that leaves the target mid-line (the target closed, another window took it) is
// noticed within this many keys.
constexpr int kKeysBetweenFocusChecks = 32;
// A target that answers pings gets this long to answer.
constexpr milliseconds kPingTimeout(2000);

}  // namespace

namespace {

struct Stroke {
  std::array<KeySym, 2> keysyms{NoSymbol, NoSymbol};  // the usual keysym first
  std::optional<KeyStroke> key;  // nothing while the keysym is not on the keyboard
  unsigned int modifiers = 0;    // written in the line: Shift, Ctrl, Alt
  int count = 1;
};

// Return, TAB, Delete, the arrows and the other function keys, and keys held with Ctrl or Alt.
bool TypesNoText(const Stroke& stroke) {
  return (stroke.keysyms[0] >= 0xff00 && stroke.keysyms[0] <= 0xffff) ||
         (stroke.modifiers & ~static_cast<unsigned int>(ShiftMask)) != 0;
}

// Finds the keys of the strokes from first on in the map.
void FindKeys(std::vector<Stroke>& strokes, std::size_t first, const KeyboardMap& map) {
  for (std::size_t i = first; i < strokes.size(); ++i) {
    Stroke& stroke = strokes[i];
    stroke.key.reset();
    for (KeySym keysym : stroke.keysyms) {
      if (keysym != NoSymbol && !stroke.key) stroke.key = map.Find(keysym);
    }
  }
}

}  // namespace

// Presses keys for one line and gives back on every path what it pressed. A broken connection
// takes no more requests: then what the line borrowed stays noted for a new connection.
class X11KeyTyper::Line {
 public:
  Line(const X11Display& connection, Display* display, KeyboardMap& map, BorrowedKeys& borrowed)
      : connection_(connection), display_(display), map_(&map), borrowed_(borrowed) {}
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  ~Line() {
    Hold(0);
    if (!connection_.Lost()) XSync(display_, False);
  }

  // The map changed under the line: modifier keys are looked up in the new one.
  void UseMap(KeyboardMap& map) { map_ = &map; }

  // Presses and releases modifier keys so that exactly these real modifiers are held.
  void Hold(unsigned int modifiers) {
    if (connection_.Lost()) return;
    for (int bit = 0; bit < 8; ++bit) {
      unsigned int mask = 1u << bit;
      if ((held_ & mask) && !(modifiers & mask)) {
        Press(held_keys_[bit], False);
        held_ &= ~mask;
      }
    }
    for (int bit = 0; bit < 8; ++bit) {
      unsigned int mask = 1u << bit;
      if (!(held_ & mask) && (modifiers & mask) && map_->ModifierKey(bit) != 0) {
        held_keys_[bit] = map_->ModifierKey(bit);
        Press(held_keys_[bit], True);
        held_ |= mask;
      }
    }
  }

  // Presses and releases one key.
  void Tap(KeyCode code) {
    Press(code, True);
    Press(code, False);
  }

  // Lends spare key codes to the missing keysyms of the strokes from first on, in one
  // change of the map; returns the end of the strokes that can be typed with them.
  std::size_t Lend(std::vector<Stroke>& strokes, std::size_t first) {
    std::unordered_map<KeySym, KeyCode> lent;
    std::vector<std::pair<KeyCode, KeySym>> keys;
    // A code given back lately may still read as its old symbol to a program that has not yet
    // read the map since (a relay that keeps a copy of its own): those are lent last.
    std::vector<KeyCode> spare = map_->spare_codes();
    std::stable_sort(spare.begin(), spare.end(), [this](KeyCode a, KeyCode b) {
      return borrowed_.given_back[a] < borrowed_.given_back[b];
    });
    std::size_t end = first;
    for (; end < strokes.size(); ++end) {
      Stroke& stroke = strokes[end];
      if (stroke.key) continue;
      auto found = lent.find(stroke.keysyms[0]);
      if (found == lent.end()) {
        if (lent.size() == spare.size()) break;
        KeyCode code = spare[lent.size()];
        found = lent.emplace(stroke.keysyms[0], code).first;
        keys.emplace_back(code, stroke.keysyms[0]);
        // A code can be spare again while noted as lent when another client reset the map.
        if (std::find(borrowed_.lent.begin(), borrowed_.lent.end(), code) == borrowed_.lent.end()) {
          borrowed_.lent.push_back(code);
        }
      }
      stroke.key = KeyStroke{found->second, 0};
    }
    map_->Lend(display_, keys);
    return end;
  }

 private:
  void Press(KeyCode code, Bool down) {
    unsigned long delay = 0;
    if (down) {
      borrowed_.pressed.set(code);
      borrowed_.last_press[code] = ++borrowed_.presses;
      // The server stamps events in milliseconds: two presses of one key in the same one read
      // as a key held down (auto-repeat) to some programs, which drop the second.
      if (code == last_pressed_) delay = 1;
      last_pressed_ = code;
    }
    XTestFakeKeyEvent(display_, code, down, delay);
  }

  const X11Display& connection_;
  Display* display_;
  KeyboardMap* map_;
  BorrowedKeys& borrowed_;
  unsigned int held_ = 0;
  std::array<KeyCode, 8> held_keys_{};
  KeyCode last_pressed_ = 0;
};

namespace {

// The top-level window that receives the keys, for pings.
Window TargetWindow(Display* display) {
  if (HasEwmhActivation(display)) return ActiveWindow(display).value_or(None);
  Window root = DefaultRootWindow(display);
  for (Window window = FocusWindow(display);
       window != None && window != PointerRoot && window != root;) {
    Window parent = ParentWindow(display, window);
    if (parent == root) return window;
    window = parent;
  }
  return None;
}

// The strokes of the actions; complete becomes false when one has no keysym at all.
std::vector<Stroke> Resolve(const std::vector<KeyAction>& actions, const KeyboardMap& map,
                            bool& complete) {
  std::vector<Stroke> strokes;
  strokes.reserve(actions.size());
  for (const KeyAction& action : actions) {
    if (action.count == 0) continue;
    Stroke stroke;
    stroke.count = action.count;
    if (action.modifiers & kShift) stroke.modifiers |= ShiftMask;
    if (action.modifiers & kCtrl) stroke.modifiers |= ControlMask;
    if (action.modifiers & kAlt) stroke.modifiers |= map.alt_mask();
    stroke.keysyms = {NamedKeySym(action.key), NoSymbol};
    if (action.kind == KeyAction::Kind::kCharacter) {
      // With Ctrl or Alt a capital letter means its key, as the template editors record
      // Ctrl+C as "^C".
      bool command = action.modifiers & (kCtrl | kAlt);
      stroke.keysyms = CharacterKeySyms(command ? LetterKey(action.character) : action.character);
    }
    if (stroke.keysyms[0] == NoSymbol) {
      complete = false;
      continue;
    }
    strokes.push_back(stroke);
  }
  FindKeys(strokes, 0, map);
  return strokes;
}

}  // namespace

X11KeyTyper::~X11KeyTyper() {
  if (!borrowed_.lent.empty()) EndSend();
}

bool X11KeyTyper::Type(const std::vector<KeyAction>& actions) {
  failure_.clear();
  typed_ = 0;
  line_keys_ = 0;
  for (const KeyAction& action : actions) line_keys_ += static_cast<std::size_t>(action.count);
  Display* display = display_.Get();
  if (display == nullptr) return Fail(u"No X server can be reached to type the keys.");
  borrowed_.pressed.reset();
  bool typed = TypeLine(display, actions);
  if (!display_.Lost()) return typed;
  GiveBackAfterLoss();
  return CutShort(u"The connection to the X server broke");
}

bool X11KeyTyper::Fail(Text reason) {
  failure_ = std::move(reason);
  return false;
}

bool X11KeyTyper::CutShort(TextView cause) {
  return Fail(Text(cause) + u" after " + DecimalText(static_cast<std::int64_t>(typed_)) +
              u" of the line's " + DecimalText(static_cast<std::int64_t>(line_keys_)) +
              u" keys, so the rest was not typed.");
}

bool X11KeyTyper::FocusStays(Display* display) const {
  // A program may move the focus to a window of its own inside its top-level one (Firefox
  // does, a few milliseconds after it got it): that is still the target.
  if (target_ != None) return IsActive(display, ewmh_, target_);
  return FocusWindow(display) == focus_;
}

void X11KeyTyper::EndSend() {
  if (borrowed_.lent.empty()) return;
  Display* display = display_.Get();
  if (display == nullptr) return;
  if (display_.Lost()) {
    GiveBackAfterLoss();
    return;
  }
  X11ErrorTrap trap(display);
  AwaitMapChange(display);
  GiveBack(display, borrowed_.lent.size());
  XSync(display, False);
}

bool X11KeyTyper::TypeLine(Display* display, const std::vector<KeyAction>& actions) {
  X11ErrorTrap trap(display);
  std::optional<KeyboardMap> map = KeyboardMap::Read(display);
  if (!map) return Fail(u"The X server did not tell its keyboard map, so no key was typed.");
  bool complete = true;
  std::vector<Stroke> strokes = Resolve(actions, *map, complete);

  focus_ = FocusWindow(display);
  ewmh_ = HasEwmhActivation(display);
  target_ = TargetWindow(display);
  target_pings_ = target_ != None && AnswersPing(display, target_);
  pace_ = PaceOf(display, target_);

  Line line(display_, display, *map, borrowed_);
  int keys_since_check = 0;
  for (std::size_t first = 0; first < strokes.size();) {
    if (display_.Lost()) return false;
    std::size_t lent_before = borrowed_.lent.size();
    std::size_t end = line.Lend(strokes, first);
    if (end == first) {
      if (borrowed_.lent.empty()) {
        // No spare key code at all: the keysym cannot be typed.
        complete = false;
        ++first;
        continue;
      }
      // Every spare key code is lent: the half used longest ago goes back to be lent anew,
      // once the target has read its keys under them, as far as that can be told.
      line.Hold(0);
      AwaitMapChange(display);
      GiveBack(display, std::max<std::size_t>(1, borrowed_.lent.size() / 2));
      map = KeyboardMap::Read(display);
      if (!map) return CutShort(u"The X server stopped telling its keyboard map");
      line.UseMap(*map);
      FindKeys(strokes, first, *map);
      continue;
    }
    if (borrowed_.lent.size() != lent_before) {
      // The server has taken the new map before the first key that needs it, and the target
      // has handled the announcement, as far as can be told, so it reads those keys with the
      // new map.
      XSync(display, False);
      if (target_pings_) {
        Ping(display, target_);
      } else {
        // No answer tells when it has read the new map.
        std::this_thread::sleep_for(pace_.before_map_change);
      }
    }
    for (std::size_t i = first; i < end; ++i) {
      const Stroke& stroke = strokes[i];
      line.Hold(stroke.modifiers | stroke.key->modifiers);
      bool line_end = stroke.keysyms[0] == XK_Return || stroke.keysyms[0] == XK_KP_Enter;
      // Unicode keysyms of characters outside the Basic Multilingual Plane.
      bool astral = stroke.keysyms[0] >= 0x1010000 && stroke.keysyms[0] <= 0x110FFFF;
      for (int n = 0; n < stroke.count; ++n) {
        // A broken connection takes no more keys.
        if (display_.Lost()) return false;
        if (++keys_since_check == kKeysBetweenFocusChecks) {
          keys_since_check = 0;
          // Keys meant for a window that has gone must not land in another one.
          if (!FocusStays(display)) return CutShort(u"The target window lost the keyboard focus");
        }
        // Under load a fixed rest around an emoji is not enough (one changed places with the
        // space after it): the target settles on both sides of it where it can be watched.
        if (astral) {
          Rest(display, pace_.around_astral);
          LetSettle(pace_);
        }
        line.Tap(stroke.key->code);
        ++typed_;
        std::chrono::microseconds rest = pace_.per_key;
        if (line_end) rest = std::max<std::chrono::microseconds>(rest, pace_.after_line_end);
        if (astral) rest = std::max<std::chrono::microseconds>(rest, pace_.around_astral);
        Rest(display, rest);
        if (pace_.settling_process != 0 && (TypesNoText(stroke) || astral)) {
          XSync(display, False);
          LetSettle(pace_);
        }
      }
    }
    first = end;
  }
  line.Hold(0);
  // "Wait": the server has processed every event of the line, and so has a target that
  // can tell.
  XSync(display, False);
  if (target_pings_) Ping(display, target_);
  if (!complete) return Fail(u"Some characters of the line have no key and no spare key code.");
  if (trap.Failed()) return Fail(u"The X server refused a request while the line was typed.");
  return true;
}

void X11KeyTyper::Rest(Display* display, std::chrono::microseconds time) {
  if (time.count() == 0) return;
  XSync(display, False);
  std::this_thread::sleep_for(time);
}

void X11KeyTyper::AwaitMapChange(Display* display) {
  XSync(display, False);
  if (target_pings_) Ping(display, target_);
  std::this_thread::sleep_for(pace_.before_map_change);
}

void X11KeyTyper::GiveBack(Display* display, std::size_t count) {
  std::vector<KeyCode>& lent = borrowed_.lent;
  count = std::min(count, lent.size());
  if (count == 0) return;
  std::sort(lent.begin(), lent.end(), [this](KeyCode a, KeyCode b) {
    return borrowed_.last_press[a] < borrowed_.last_press[b];
  });
  std::vector<KeyCode> given(lent.begin(), lent.begin() + static_cast<std::ptrdiff_t>(count));
  for (KeyCode code : given) borrowed_.given_back[code] = ++borrowed_.give_backs;
  if (std::optional<KeyboardMap> map = KeyboardMap::Read(display)) {
    map->GiveBack(display, given);
  }
  lent.erase(lent.begin(), lent.begin() + static_cast<std::ptrdiff_t>(count));
}

// A server keeps the keys a client pressed and the map it changed after the client's
// connection broke; a new connection releases the keys and takes the lent symbols off.
void X11KeyTyper::GiveBackAfterLoss() {
  Display* display = display_.Get();
  // No server: the keyboard has gone with it.
  if (display != nullptr) {
    X11ErrorTrap trap(display);
    for (std::size_t code = 0; code < borrowed_.pressed.size(); ++code) {
      if (borrowed_.pressed.test(code)) {
        XTestFakeKeyEvent(display, static_cast<unsigned int>(code), False, CurrentTime);
      }
    }
    GiveBack(display, borrowed_.lent.size());
  }
  borrowed_.pressed.reset();
  borrowed_.lent.clear();
}

bool X11KeyTyper::Ping(Display* display, unsigned long target) {
  Window root = DefaultRootWindow(display);
  Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  long stamp = ++ping_stamp_;
  // The answer goes to the root window, for structure or substructure listeners depending
  // on the toolkit; it is listened for only while it is awaited.
  XWindowAttributes root_attributes;
  if (!XGetWindowAttributes(display, root, &root_attributes) || display_.Lost()) return false;
  XSelectInput(display, root,
               root_attributes.your_event_mask | StructureNotifyMask | SubstructureNotifyMask);

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = stamp;
  event.xclient.data.l[2] = static_cast<long>(target);
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);

  bool answered = false;
  auto deadline = Clock::now() + kPingTimeout;
  // A broken connection reads as ready at once and never answers.
  while (!answered && !display_.Lost() && Clock::now() < deadline) {
    while (!answered && XPending(display) > 0) {
      XEvent received;
      XNextEvent(display, &received);
      answered = received.type == ClientMessage && received.xclient.message_type == protocols &&
                 static_cast<Atom>(received.xclient.data.l[0]) == ping &&
                 received.xclient.data.l[1] == stamp;
    }
    if (answered) break;
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left > 0 ? left : 0) + 1);
  }
  if (!display_.Lost()) XSelectInput(display, root, root_attributes.your_event_mask);
  return answered;
}

}  // namespace skeda
