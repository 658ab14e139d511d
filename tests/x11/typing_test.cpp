#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "platform/keystroke_router.h"
#include "platform/x11/keyboard_map.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_display.h"
#include "sending/keystroke_sender.h"
#include "targets.h"
#include "typing_test_support.h"
#include "wait_until.h"

// Last: Xlib defines None, which gtest uses as a name.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace skeda {
namespace {

// Every test leaves the keyboard as it found it: no key held, the same map.
class Typing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunShell("setxkbmap us"));
    keyboard_before_ = KeyboardDump();
    ASSERT_FALSE(keyboard_before_.empty());
  }
  void TearDown() override {
    EXPECT_FALSE(AnyKeyDown());
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
    RunShell("setxkbmap us");
  }

  // Switches the keyboard layout; targets started afterwards use it.
  void UseLayout(const std::string& layout) {
    ASSERT_TRUE(RunShell("setxkbmap " + layout));
    keyboard_before_ = KeyboardDump();
  }

  // Starts a target and waits for its window.
  template <typename Target>
  std::unique_ptr<Target> Start(const std::string& kind) {
    auto target = std::make_unique<Target>(UniqueTitle(kind));
    EXPECT_TRUE(WaitForWindow(target->title())) << target->title();
    return target;
  }

  bool Send(const std::string& title, const std::string& text) {
    definition_.target_application = FromUtf8(title);
    return sender_.SendToApplication(FromUtf8(text));
  }

  // What reached the target before a marker typed into it now: keys keep their order, so all
  // that was typed before has arrived once the marker has.
  std::string ReceivedBeforeMarker(TypingTarget& target) {
    EXPECT_TRUE(Send(target.title(), "|")) << target.title();
    std::string text;
    EXPECT_TRUE(WaitUntil([&] {
      text = target.Received();
      return text.ends_with('|');
    })) << text;
    return text.substr(0, text.find_last_of('|'));
  }

  std::string keyboard_before_;
  MacroDefinition definition_;
  X11Display display_;
  X11Backend x11_{display_};
  KeystrokeRouter router_{{&x11_}};
  WatchedTyper watched_typer_{router_};
  ThreadSleeper sleeper_;
  ScriptedEvents events_;
  KeystrokeSender sender_{definition_, router_, watched_typer_, sleeper_, events_};
};

TEST_F(Typing, NotationArrivesInAQtWindow) {
  auto qt = Start<QtTarget>("Qt");
  ASSERT_TRUE(Send(qt->title(),
                   "abc{LEFT 2}X{END}{BS}Y~+a+(bc)d{x 3}{TAB}(+){+}{^}{%}{~}"
                   "{(}{)}{{}{}}{[}{]}\r\n^{HOME}Z{DEL}{ENTER}"));
  // Ctrl+Home goes back to the start, DEL takes the "a", Enter breaks the line there.
  const std::string expected = "Z\nXbY\nABCdxxx\t++^%~(){}[]";
  EXPECT_EQ(qt->WaitFor(expected), expected);
}

// In a terminal every key shows as the bytes it sends: Ctrl and Alt (xterm sets the eighth
// bit for Alt, so Alt+d arrives as U+00E4), named keys and their escape sequences. With Ctrl
// a capital letter is its key: ^E is Ctrl+E, as the template editors record it.
TEST_F(Typing, ModifiersAndNamedKeysArriveInATerminal) {
  auto terminal = Start<TerminalTarget>("Terminal");
  ASSERT_TRUE(Send(terminal->title(), "a{TAB}b{ESC}c%d^e^E{F1}{BS}{DEL}{LEFT}+{F2}{x 3}~"));
  const std::string expected =
      "a\tb\x1b"
      "c\xC3\xA4\x05\x05\x1bOP\x7f\x1b[3~\x1b[D\x1b[1;2Qxxx\n";
  EXPECT_EQ(terminal->WaitFor(expected), expected);
}

// Characters the us map lacks are lent key codes; the de map has them on its own keys,
// some behind AltGr, and has dead keys for ^ ` and ´.
TEST_F(Typing, GermanAndSymbolsArriveInBothTargetsOnBothLayouts) {
  const std::string line = "äöüÄÖÜß€ @{{}{}}{[}{]}\\|{~}{^}`´ {%}{+}<>$&";
  const std::string typed = "äöüÄÖÜß€ @{}[]\\|~^`´ %+<>$&";
  for (const char* layout : {"us", "de"}) {
    SCOPED_TRACE(layout);
    UseLayout(layout);
    auto qt = Start<QtTarget>(std::string("Qt ") + layout);
    auto terminal = Start<TerminalTarget>(std::string("Terminal ") + layout);
    ASSERT_TRUE(Send(qt->title(), line + "{ENTER}" + "\r\n" + line));
    ASSERT_TRUE(Send(terminal->title(), line + "{ENTER}"));
    EXPECT_EQ(qt->WaitFor(typed + "\n" + typed), typed + "\n" + typed);
    EXPECT_EQ(terminal->WaitFor(typed + "\n"), typed + "\n");
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
  }
}

// Every character of the layout's main keys is typed from them, with Shift or AltGr where it
// needs them, never from an extra key that carries it too (the us map puts "(" and ")" on the
// keypad's parentheses, which have no scan code that a remote desktop could pass on).
TEST_F(Typing, CharactersOfTheMainKeysAreTypedFromThem) {
  for (const char* layout : {"us", "de"}) {
    SCOPED_TRACE(layout);
    UseLayout(layout);
    Display* display = display_.Get();
    ASSERT_NE(display, nullptr);
    std::optional<KeyboardMap> map = KeyboardMap::Read(display);
    ASSERT_TRUE(map);
    for (char c = ' '; c <= '~'; ++c) {
      std::optional<KeyStroke> stroke = map->Find(static_cast<KeySym>(c));
      // The de layout has ^ and ` on dead keys only.
      if (!stroke) continue;
      // X key codes up to 96 are those of a PC keyboard's main block, keypad and F1 to F12.
      EXPECT_LE(stroke->code, 96) << c;
    }
    if (std::string(layout) == "us") {
      EXPECT_EQ(map->Find(XK_parenleft)->code, XKeysymToKeycode(display, XK_9));
      EXPECT_EQ(map->Find(XK_parenright)->code, XKeysymToKeycode(display, XK_0));
      EXPECT_EQ(map->Find(XK_parenleft)->modifiers, static_cast<unsigned int>(ShiftMask));
    }
  }
}

// Caps Lock on: characters still arrive in the case written, lent ones included.
TEST_F(Typing, CapsLockDoesNotChangeTheCase) {
  auto qt = Start<QtTarget>("Qt");
  ASSERT_TRUE(RunShell("xdotool key Caps_Lock"));
  bool sent = Send(qt->title(), "aB äÖ");
  ASSERT_TRUE(RunShell("xdotool key Caps_Lock"));
  ASSERT_TRUE(sent);
  EXPECT_EQ(qt->WaitFor("aB äÖ"), "aB äÖ");
}

// An exact title wins over a longer one that begins with it; else the beginning suffices.
TEST_F(Typing, TitlesMatchExactlyFirstThenByTheirBeginning) {
  auto exact = Start<QtTarget>("Title");
  auto longer = std::make_unique<QtTarget>(exact->title() + " and more");
  ASSERT_TRUE(WaitForWindow(longer->title()));
  ASSERT_TRUE(Send(exact->title(), "exact"));
  ASSERT_TRUE(Send(exact->title() + " and", "prefix"));
  EXPECT_EQ(exact->WaitFor("exact"), "exact");
  EXPECT_EQ(longer->WaitFor("prefix"), "prefix");
}

TEST_F(Typing, NoMatchingWindowTypesNothing) {
  auto qt = Start<QtTarget>("Qt");
  EXPECT_FALSE(Send("Skeda no such window", "abc\r\ndef"));
  EXPECT_FALSE(Send("", "abc"));
  EXPECT_EQ(ReceivedBeforeMarker(*qt), "");
}

// The window closes during a pause: the next key line finds no window, and the other
// window that now has the focus gets nothing.
TEST_F(Typing, TargetClosedDuringAPauseEndsTheSend) {
  auto terminal = Start<TerminalTarget>("Terminal");
  auto qt = Start<QtTarget>("Qt");
  events_.RunAt(1, [&] {
    qt->Close();
    // The next key line looks for the window once the server has destroyed it.
    EXPECT_TRUE(WaitUntil(
        [&] { return !RunShell("xdotool search --name '^" + qt->title() + "$' >/dev/null"); }));
  });
  EXPECT_FALSE(Send(qt->title(), "abc\r\n@wait10@\r\ndef"));
  EXPECT_EQ(ReceivedBeforeMarker(*terminal), "");
}

// The window closes while a long line is being typed: typing stops once the focus has
// moved, so few keys reach the window that gets the focus next.
TEST_F(Typing, TargetClosedWhileTypingStopsTheLine) {
  auto qt = Start<QtTarget>("Qt");
  auto terminal = Start<TerminalTarget>("Terminal");
  ASSERT_TRUE(router_.Activate(FromUtf8(terminal->title())));
  // The window closes once the line has begun to arrive in it, however slow the machine is.
  // The terminal's file shows the keys as they come; a Qt window would hand out its text only
  // once the keys let its event loop get to the request.
  std::thread closer([&] {
    WaitUntil([&] { return !terminal->Received().empty(); }, std::chrono::seconds(30));
    terminal->Close();
  });
  EXPECT_FALSE(router_.Type(ParseKeyLine(u"äöü€{a 32000}{b 32000}").actions));
  router_.EndSend();
  closer.join();
  EXPECT_LT(ReceivedBeforeMarker(*qt).size(), 200u);
}

TEST_F(Typing, CancelDuringAPauseStopsAfterIt) {
  auto qt = Start<QtTarget>("Qt");
  events_.RunAt(1, [this] { sender_.Command9GotFocus(); });
  EXPECT_FALSE(Send(qt->title(), "abc\r\n@wait50@\r\ndef"));
  EXPECT_FALSE(sender_.CancelRequested());
  EXPECT_EQ(ReceivedBeforeMarker(*qt), "abc");
}

// The cancel button is clicked while a long line with Shift held and a lent key code is typed:
// the click is taken at the next event processing, before the pause, so the line arrives
// whole, nothing after it does, and the keyboard is left as it was (TearDown).
TEST_F(Typing, CancelWhileALongLineIsTypedStopsAfterIt) {
  auto qt = Start<QtTarget>("Qt");
  std::atomic<bool> clicked{false};
  std::atomic<bool> clicked_mid_line{false};
  // The click comes once the server holds Shift down: the line is being typed.
  std::thread user([&] {
    WaitUntil([&] { return watched_typer_.typing() && AnyKeyDown(); }, std::chrono::seconds(30));
    clicked = true;
    clicked_mid_line = watched_typer_.typing();
  });
  events_.RunAt(1, [&] {
    if (clicked) sender_.Command9GotFocus();
  });
  bool sent = Send(qt->title(), "+(€{a 3000}€)\r\n@wait@\r\nnext");
  user.join();
  EXPECT_TRUE(clicked_mid_line) << "the line was typed before the click";
  EXPECT_FALSE(sent);
  EXPECT_FALSE(sender_.CancelRequested());
  const std::string line = "€" + std::string(3000, 'A') + "€";
  EXPECT_EQ(ReceivedBeforeMarker(*qt), line);
}

// Without an X server both operations fail cleanly, and an X session says why.
TEST(TypingWithoutDisplay, Fails) {
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  X11Display none;
  X11Backend x11(none);
  KeystrokeRouter router({&x11});
  EXPECT_FALSE(router.Activate(u"anything"));
  EXPECT_EQ(router.FailureReason(), x11.Unavailable());
  EXPECT_FALSE(router.Type(ParseKeyLine(u"abc").actions));
  setenv("DISPLAY", display.c_str(), 1);
}

// Without a window manager the window is raised and given the focus directly.
TEST(TypingWithoutWindowManager, RaisesAndFocusesTheWindow) {
  std::string display = getenv("DISPLAY");
  auto bare = std::make_unique<BareServer>();
  ASSERT_TRUE(bare->ok());
  setenv("DISPLAY", bare->name().c_str(), 1);
  {
    TerminalTarget terminal("Skeda bare terminal");
    TerminalTarget other("Skeda other terminal");
    X11Display connection;
    X11Backend x11(connection);
    KeystrokeRouter router({&x11});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!router.Activate(u"Skeda bare") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(router.Activate(u"Skeda bare"));
    EXPECT_TRUE(router.Type(ParseKeyLine(u"bare äß{ENTER}").actions));
    router.EndSend();
    EXPECT_EQ(terminal.WaitFor("bare äß\n"), "bare äß\n");
    EXPECT_EQ(other.Received(), "");
  }
  bare.reset();
  setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace skeda
