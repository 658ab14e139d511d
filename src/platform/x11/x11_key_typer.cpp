#include "platform/x11/x11_key_typer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <bitset>
#include <chrono>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/x11/keyboard_map.h"
#include "platform/x11/keysyms.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_windows.h"

namespace skeda {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A focus that moves away mid-line (the target closed) is noticed within this many keys.
constexpr int kKeysBetweenFocusChecks = 32;
// A target that answers pings gets this long to answer.
constexpr milliseconds kPingTimeout(2000);
// A target that does not answer pings gets this long to read its keys under lent key codes
// before the map changes back.
constexpr milliseconds kSettleTime(20);

}  // namespace

// What a line has borrowed from the server.
struct BorrowedKeys {
  std::bitset<256> pressed;   // every key code pressed; after a loss any may still be down
  std::vector<KeyCode> lent;  // key codes lent and not yet given back
};

namespace {

struct Stroke {
  KeySym keysym = NoSymbol;
  std::optional<KeyStroke> key;  // nothing while the keysym is not on the keyboard
  unsigned int modifiers = 0;    // written in the line: Shift, Ctrl, Alt
  int count = 1;
};

// Holds what a line borrows from the server, pressed keys and lent key codes, and gives both
// back on every path. A broken connection takes no more requests: then what the line borrowed
// stays noted for a new connection to give back.
class Session {
 public:
  Session(const X11Display& connection, Display* display, KeyboardMap& map, BorrowedKeys& borrowed)
      : connection_(connection), display_(display), map_(map), borrowed_(borrowed) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    Hold(0);
    GiveBack();
    if (!connection_.Lost()) XSync(display_, False);
  }

  // Presses and releases modifier keys so that exactly these real modifiers are held.
  void Hold(unsigned int modifiers) {
    if (connection_.Lost()) return;
    for (int bit = 0; bit < 8; ++bit) {
      unsigned int mask = 1u << bit;
      if ((held_ & mask) && !(modifiers & mask)) {
        XTestFakeKeyEvent(display_, map_.ModifierKey(bit), False, CurrentTime);
        held_ &= ~mask;
      }
    }
    for (int bit = 0; bit < 8; ++bit) {
      unsigned int mask = 1u << bit;
      if (!(held_ & mask) && (modifiers & mask) && map_.ModifierKey(bit) != 0) {
        borrowed_.pressed.set(map_.ModifierKey(bit));
        XTestFakeKeyEvent(display_, map_.ModifierKey(bit), True, CurrentTime);
        held_ |= mask;
      }
    }
  }

  // Presses and releases one key.
  void Tap(KeyCode code) {
    borrowed_.pressed.set(code);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
  }

  // Lends spare key codes to the missing keysyms of the strokes from first on, in one
  // change of the map; returns the end of the strokes that can be typed with them.
  std::size_t Lend(std::vector<Stroke>& strokes, std::size_t first) {
    std::unordered_map<KeySym, KeyCode> lent;
    std::vector<std::pair<KeyCode, KeySym>> keys;
    std::size_t end = first;
    for (; end < strokes.size(); ++end) {
      Stroke& stroke = strokes[end];
      if (stroke.key) continue;
      auto found = lent.find(stroke.keysym);
      if (found == lent.end()) {
        if (lent.size() == map_.spare_codes().size()) break;
        KeyCode code = map_.spare_codes()[lent.size()];
        found = lent.emplace(stroke.keysym, code).first;
        keys.emplace_back(code, stroke.keysym);
        borrowed_.lent.push_back(code);
      }
      stroke.key = KeyStroke{found->second, 0};
    }
    map_.Lend(display_, keys);
    return end;
  }

  bool lent_any() const { return !borrowed_.lent.empty(); }

  // Puts the lent key codes back to no symbol.
  void GiveBack() {
    if (connection_.Lost()) return;
    map_.GiveBack(display_, borrowed_.lent);
    borrowed_.lent.clear();
  }

 private:
  const X11Display& connection_;
  Display* display_;
  KeyboardMap& map_;
  BorrowedKeys& borrowed_;
  unsigned int held_ = 0;
};

// A server keeps the keys a client pressed and the map it changed after the client's
// connection broke; a new connection releases the keys and takes the lent symbols off.
void GiveBackAfterLoss(X11Display& connection, const BorrowedKeys& borrowed) {
  Display* display = connection.Get();
  // No server: the keyboard has gone with it.
  if (display == nullptr) return;
  X11ErrorTrap trap(display);
  for (std::size_t code = 0; code < borrowed.pressed.size(); ++code) {
    if (borrowed.pressed.test(code)) {
      XTestFakeKeyEvent(display, static_cast<unsigned int>(code), False, CurrentTime);
    }
  }
  if (!borrowed.lent.empty()) {
    if (std::optional<KeyboardMap> map = KeyboardMap::Read(display)) {
      map->GiveBack(display, borrowed.lent);
    }
  }
}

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
    std::array<KeySym, 2> keysyms{NamedKeySym(action.key), NoSymbol};
    if (action.kind == KeyAction::Kind::kCharacter) {
      // With Ctrl or Alt a capital letter means its key, as the template editors record
      // Ctrl+C as "^C".
      bool command = action.modifiers & (kCtrl | kAlt);
      keysyms = CharacterKeySyms(command ? LetterKey(action.character) : action.character);
    }
    if (keysyms[0] == NoSymbol) {
      complete = false;
      continue;
    }
    stroke.keysym = keysyms[0];
    for (KeySym keysym : keysyms) {
      if (keysym != NoSymbol && !stroke.key) stroke.key = map.Find(keysym);
    }
    strokes.push_back(stroke);
  }
  return strokes;
}

}  // namespace

bool X11KeyTyper::Type(const std::vector<KeyAction>& actions) {
  Display* display = display_.Get();
  if (display == nullptr) return false;
  BorrowedKeys borrowed;
  bool typed = TypeLine(display, actions, borrowed);
  if (!display_.Lost()) return typed;
  GiveBackAfterLoss(display_, borrowed);
  return false;
}

bool X11KeyTyper::TypeLine(Display* display, const std::vector<KeyAction>& actions,
                           BorrowedKeys& borrowed) {
  X11ErrorTrap trap(display);
  std::optional<KeyboardMap> map = KeyboardMap::Read(display);
  if (!map) return false;
  bool complete = true;
  std::vector<Stroke> strokes = Resolve(actions, *map, complete);

  Window focus = FocusWindow(display);
  Window target = TargetWindow(display);
  bool pings = target != None && AnswersPing(display, target);
  auto await_target = [&] {
    XSync(display, False);
    if (!pings || !Ping(display, target)) std::this_thread::sleep_for(kSettleTime);
  };

  Session session(display_, display, *map, borrowed);
  int keys_since_check = 0;
  for (std::size_t first = 0; first < strokes.size();) {
    if (display_.Lost()) return false;
    std::size_t end = session.Lend(strokes, first);
    if (end == first) {
      // No spare key code at all: the keysym cannot be typed.
      complete = false;
      ++first;
      continue;
    }
    // The server has taken the new map before the first key that needs it; every client
    // reads the announcement before those keys, as events keep their order.
    XSync(display, False);
    for (std::size_t i = first; i < end; ++i) {
      const Stroke& stroke = strokes[i];
      session.Hold(stroke.modifiers | stroke.key->modifiers);
      for (int n = 0; n < stroke.count; ++n) {
        // A broken connection takes no more keys.
        if (display_.Lost()) return false;
        if (++keys_since_check == kKeysBetweenFocusChecks) {
          keys_since_check = 0;
          // Keys meant for a window that has gone must not land in another one.
          if (FocusWindow(display) != focus) return false;
        }
        session.Tap(stroke.key->code);
      }
    }
    session.Hold(0);
    if (session.lent_any()) {
      // The target must have read its keys under the lent map before it changes back.
      await_target();
      session.GiveBack();
    }
    first = end;
  }
  // "Wait": the server has processed every event of the line, and so has a target that
  // can tell.
  XSync(display, False);
  if (pings) Ping(display, target);
  return complete && !trap.Failed();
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
