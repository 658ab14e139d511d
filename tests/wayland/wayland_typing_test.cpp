#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "app_targets.h"
#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "platform/keystroke_router.h"
#include "platform/wayland/wayland_backend.h"
#include "platform/x11/x11_backend.h"
#include "sending/keystroke_sender.h"
#include "sending/now_command.h"
#include "typing_test_support.h"
#include "wait_until.h"
#include "wayland_targets.h"

namespace skeda {
namespace {

std::string SessionLayout() {
  return getenv("SWAY_XKB_LAYOUT") != nullptr ? getenv("SWAY_XKB_LAYOUT") : "us";
}

class WaylandTyping : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(backend_.Unavailable().empty()); }
  void TearDown() override { UseLayout(SessionLayout()); }

  // The layout of the session's keyboards, as the user sets it in sway's configuration.
  void UseLayout(const std::string& layout) {
    ASSERT_TRUE(RunShell("swaymsg -q input type:keyboard xkb_layout " + layout));
  }

  template <typename Target>
  std::unique_ptr<Target> Start(const std::string& kind) {
    auto target = std::make_unique<Target>(UniqueTitle(kind));
    EXPECT_TRUE(WaitForToplevel(backend_, target->title())) << target->title();
    EXPECT_TRUE(WaitForSwayFocus(target->title())) << target->title();
    return target;
  }

  bool Send(const std::string& title, const std::string& text) {
    definition_.target_application = FromUtf8(title);
    return sender_.SendToApplication(FromUtf8(text));
  }

  MacroDefinition definition_;
  WaylandBackend backend_;
  // As in a session: XWayland's server beside the compositor.
  X11Display display_;
  X11Backend x11_{display_};
  KeystrokeRouter router_{{&backend_, &x11_}};
  WatchedTyper watched_typer_{router_};
  ThreadSleeper sleeper_;
  ScriptedEvents events_;
  KeystrokeSender sender_{definition_, router_, watched_typer_, sleeper_, events_};
};

const std::string kNotationLine =
    "abc{LEFT 2}X{END}{BS}Y~+a+(bc)d{x 3}{TAB}(+){+}{^}{%}{~}"
    "{(}{)}{{}{}}{[}{]}\r\n^{HOME}Z{DEL}{ENTER}";
// Ctrl+Home goes back to the start, DEL takes the "a", Enter breaks the line there.
const std::string kNotationTyped = "Z\nXbY\nABCdxxx\t++^%~(){}[]";

// The notation of the X11 tests, into a Qt and a GTK window on Wayland.
TEST_F(WaylandTyping, NotationArrivesInQtAndGtkWindows) {
  auto qt = Start<QtWaylandTarget>("Qt");
  ASSERT_TRUE(Send(qt->title(), kNotationLine)) << ToUtf8(sender_.FailureReason());
  auto gtk = Start<GtkTarget>("GTK");
  ASSERT_TRUE(Send(gtk->title(), kNotationLine)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(kNotationTyped), kNotationTyped);
  EXPECT_EQ(gtk->WaitFor(kNotationTyped), kNotationTyped);
}

// In a terminal every key shows as the bytes it sends: Ctrl, Alt (foot sends Escape first),
// named keys and their escape sequences. With Ctrl a capital letter is its key.
TEST_F(WaylandTyping, ModifiersAndNamedKeysArriveInFoot) {
  auto foot = Start<FootTarget>("foot");
  ASSERT_TRUE(Send(foot->title(), "a{TAB}b{ESC}c%d^e^E{F1}{BS}{DEL}{LEFT}+{F2}{x 3}~"))
      << ToUtf8(sender_.FailureReason());
  const std::string expected =
      "a\tb\x1b"
      "c\x1b"
      "d\x05\x05\x1bOP\x7f\x1b[3~\x1b[D\x1b[1;2Qxxx\n";
  EXPECT_EQ(foot->WaitFor(expected), expected);
}

// The first character of a send is the one most easily lost after a change of keymap; every
// send here starts with a character the last map did not hold, on either layout, and arrives
// whole in every kind of window: Wayland's foot, Qt and GTK, and XWayland's xterm.
TEST_F(WaylandTyping, NonAsciiArrivesExactlyInEveryTargetOnBothLayouts) {
  const std::string line = "äöüÄÖÜß€ @{{}{}}{[}{]}\\|{~}{^}`´ {%}{+}<>$& Жёлтый 漢字かな한국";
  const std::string typed = "äöüÄÖÜß€ @{}[]\\|~^`´ %+<>$& Жёлтый 漢字かな한국";
  for (const char* layout : {"us", "de"}) {
    SCOPED_TRACE(layout);
    UseLayout(layout);
    auto foot = Start<FootTarget>(std::string("foot ") + layout);
    auto qt = Start<QtWaylandTarget>(std::string("Qt ") + layout);
    auto gtk = Start<GtkTarget>(std::string("GTK ") + layout);
    auto xterm = Start<TerminalTarget>(std::string("xterm ") + layout);
    ASSERT_TRUE(Send(foot->title(), line + "{ENTER}")) << ToUtf8(sender_.FailureReason());
    ASSERT_TRUE(Send(qt->title(), line + "{ENTER}\r\n" + line));
    ASSERT_TRUE(Send(gtk->title(), line + "{ENTER}\r\n" + line));
    ASSERT_TRUE(Send(xterm->title(), line + "{ENTER}"));
    EXPECT_EQ(foot->WaitFor(typed + "\n"), typed + "\n");
    EXPECT_EQ(qt->WaitFor(typed + "\n" + typed), typed + "\n" + typed);
    EXPECT_EQ(gtk->WaitFor(typed + "\n" + typed), typed + "\n" + typed);
    EXPECT_EQ(xterm->WaitFor(typed + "\n"), typed + "\n");
  }
}

// Chromium on Wayland takes the text of a key only from codes a PC keyboard has a meaning for,
// and carries out the command a code stands for: every character lent a code arrives, over
// several lines in one send, and none opens a menu, closes the window or opens another.
TEST_F(WaylandTyping, AccentsCyrillicGreekAndCjkArriveInChromium) {
  ChromiumTarget chromium(UniqueTitle("Chromium"), true);
  ASSERT_TRUE(WaitForToplevel(backend_, chromium.title(), std::chrono::seconds(90)));
  ASSERT_TRUE(WaitForSwayFocus(chromium.title(), std::chrono::seconds(90)));
  std::u32string cjk;
  for (char32_t c = U'一'; cjk.size() < 120; ++c) cjk.push_back(c);
  std::string wide;
  for (char32_t c : cjk) wide += ToUtf8(Text(1, static_cast<char16_t>(c)));
  const std::vector<std::string> lines = {"Grüße, Öl, Ähre, naïve café, Łódź, Ærøskøbing",
                                          "Привет, ёлка, Ж Ъ Щ", "Ελληνικά: αβγδ ΩΣΦ",
                                          "漢字かな한국 " + wide};
  std::string keys;
  std::string expected;
  for (const std::string& line : lines) {
    if (!keys.empty()) keys += "\r\n";
    keys += line + "{ENTER}";
    expected += line + "\n";
  }
  // Chromium shows its window before the page has focused the textarea and tells what it holds:
  // a first word that comes back tells when it has.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Send(chromium.title(), "ready") &&
               chromium.WaitFor("ready", std::chrono::seconds(2)) == "ready";
      },
      std::chrono::seconds(30)));
  ASSERT_TRUE(Send(chromium.title(), "{BS 5}" + keys)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(chromium.WaitFor(expected), expected);
}

// More distinct characters than one keymap holds: the line is typed with one map after
// another, and still arrives exactly.
TEST_F(WaylandTyping, ALineWithMoreCharactersThanAKeymapHoldsArrivesExactly) {
  std::u32string wide;
  for (char32_t c = U'一'; c < U'一' + 600; ++c) wide.push_back(c);
  std::string line;
  for (char32_t c : wide) line += ToUtf8(Text(1, static_cast<char16_t>(c)));
  auto foot = Start<FootTarget>("foot");
  ASSERT_TRUE(Send(foot->title(), line + "{ENTER}"));
  EXPECT_EQ(foot->WaitFor(line + "\n"), line + "\n");
}

// An exact title wins over a longer one that begins with it; else the beginning suffices.
TEST_F(WaylandTyping, TitlesMatchExactlyFirstThenByTheirBeginning) {
  auto exact = Start<FootTarget>("Title");
  auto longer = std::make_unique<FootTarget>(exact->title() + " and more");
  ASSERT_TRUE(WaitForToplevel(backend_, longer->title()));
  ASSERT_TRUE(WaitForSwayFocus(longer->title()));
  ASSERT_TRUE(Send(exact->title(), "exact{ENTER}"));
  ASSERT_TRUE(Send(exact->title() + " and", "prefix{ENTER}"));
  EXPECT_FALSE(Send("Skeda no such window", "nothing"));
  EXPECT_EQ(exact->WaitFor("exact\n"), "exact\n");
  EXPECT_EQ(longer->WaitFor("prefix\n"), "prefix\n");
}

// The window closes while a long line is typed: the line stops with the reason, and the
// window that gets the focus next receives no more than the keys already on their way.
TEST_F(WaylandTyping, TargetClosedWhileTypingStopsTheLine) {
  auto other = Start<FootTarget>("other");
  auto qt = Start<QtWaylandTarget>("Qt");
  ASSERT_TRUE(router_.Activate(FromUtf8(qt->title())));
  std::thread closer([&] {
    while (!watched_typer_.started()) std::this_thread::yield();
    qt->Close();
  });
  // Long enough that the line cannot end before the close, however slowly the closer runs.
  EXPECT_FALSE(watched_typer_.Type(
      ParseKeyLine(u"äöü€{a 32000}{b 32000}{c 32000}{d 32000}{e 32000}{f 32000}{g 32000}")
          .actions));
  closer.join();
  EXPECT_EQ(ToUtf8(backend_.FailureReason()), "The window closed while keys were typed into it.");
  router_.EndSend();
  EXPECT_LT(other->Received().size(), 2000u);
}

// The cancel button is clicked while a long line with Shift held is typed: the line arrives
// whole, nothing after it does.
TEST_F(WaylandTyping, CancelWhileALongLineIsTypedStopsAfterIt) {
  auto qt = Start<QtWaylandTarget>("Qt");
  std::atomic<bool> clicked{false};
  std::thread user([&] {
    while (!watched_typer_.started()) std::this_thread::yield();
    clicked = true;
  });
  events_.RunAt(1, [&] {
    if (clicked) sender_.Command9GotFocus();
  });
  bool sent = Send(qt->title(), "+(€{a 3000}€)\r\n@wait@\r\nnext");
  user.join();
  EXPECT_FALSE(sent);
  const std::string line = "€" + std::string(3000, 'A') + "€";
  EXPECT_EQ(qt->WaitFor(line), line);
}

// A session without an X server, as kwin_wayland without XWayland is, or a compositor whose
// XWayland has gone: a title that matches no window is the user's mistake, and the message says
// no more than "can't send".
TEST(WaylandWithoutXServer, ATitleThatMatchesNothingIsJustCantSend) {
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  {
    WaylandBackend backend;
    X11Display none;
    X11Backend x11(none);
    ASSERT_FALSE(x11.Unavailable().empty());
    KeystrokeRouter router({&backend, &x11});
    MacroDefinition definition;
    definition.target_application = u"Skeda no such window";
    ThreadSleeper sleeper;
    ScriptedEvents events;
    KeystrokeSender sender(definition, router, router, sleeper, events);
    EXPECT_FALSE(sender.SendToApplication(u"abc"));
    EXPECT_EQ(ToUtf8(CantSendMessage(sender.FailureReason())), "can't send");
  }
  setenv("DISPLAY", display.c_str(), 1);
}

// Without a compositor the back end says so, and a send fails with that reason.
TEST(WaylandWithoutCompositor, SaysWhy) {
  std::string display = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  setenv("WAYLAND_DISPLAY", "skeda-no-such-compositor", 1);
  {
    WaylandBackend backend;
    EXPECT_NE(ToUtf8(backend.Unavailable()).find("No Wayland compositor"), std::string::npos);
    EXPECT_TRUE(backend.Windows().empty());
    KeystrokeRouter router({&backend});
    EXPECT_FALSE(router.Activate(u"anything"));
    EXPECT_EQ(router.FailureReason(), backend.Unavailable());
    // Its own keymap holds any character, so nothing is refused.
    EXPECT_EQ(backend.Untypable({ParseKeyLine(u"äö€ Ж 漢{ENTER}").actions}), u"");
  }
  setenv("WAYLAND_DISPLAY", display.c_str(), 1);
}

// GNOME's compositor offers neither protocol: the back end says why and what still works, and
// a send fails with that reason, not with a bare "can't send".
TEST(WaylandWithoutTheProtocols, SaysWhyAndWhatStillWorks) {
  HeadlessMutter mutter;
  ASSERT_TRUE(mutter.ok());
  const std::string runtime = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
  const std::string display = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  setenv("XDG_RUNTIME_DIR", mutter.runtime_dir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", mutter.display().c_str(), 1);
  {
    WaylandBackend backend;
    EXPECT_EQ(ToUtf8(backend.Unavailable()),
              "This Wayland compositor lets no program list and raise other programs' windows or "
              "type into them (GNOME's and KDE's do not; sway and the other wlroots-based ones "
              "do), so only the windows of X11 programs running under XWayland can receive keys "
              "here.");
    EXPECT_TRUE(backend.Windows().empty());
    KeystrokeRouter router({&backend});
    EXPECT_FALSE(router.Activate(u"anything"));
    EXPECT_EQ(router.FailureReason(), backend.Unavailable());
  }
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("WAYLAND_DISPLAY", display.c_str(), 1);
}

// Runs the test that calls it once more, in a sway session of its own with the variables set;
// false when that run fails. In that run, InOwnSession() is true.
bool RunInOwnSession(const std::string& variables) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return RunShell("SKEDA_OWN_SWAY=1 " + variables + " " + SKEDA_WITH_SWAY + " /proc/" +
                  std::to_string(getpid()) + "/exe --gtest_filter=" + test->test_suite_name() +
                  "." + test->name());
}

bool InOwnSession() {
  return getenv("SKEDA_OWN_SWAY") != nullptr;
}

// The compositor goes away in the middle of a line: the line fails at once with the reason, and
// nothing hangs.
TEST(WaylandCompositorGone, MidLineEndsTheLine) {
  if (!InOwnSession()) {
    ASSERT_TRUE(RunInOwnSession(""));
    return;
  }
  WaylandBackend backend;
  ASSERT_TRUE(backend.Unavailable().empty());
  FootTarget foot("Skeda foot compositor gone");
  ASSERT_TRUE(WaitForToplevel(backend, foot.title()));
  ASSERT_TRUE(WaitForSwayFocus(foot.title()));
  KeystrokeRouter router({&backend});
  WatchedTyper typer(router);
  ASSERT_TRUE(router.Activate(FromUtf8(foot.title())));
  std::thread ender([&] {
    while (!typer.started()) std::this_thread::yield();
    RunShell("swaymsg -q exit");
  });
  // Long enough that the line cannot end before the compositor does, however slowly it ends.
  EXPECT_FALSE(typer.Type(
      ParseKeyLine(u"äöü€{a 32000}{b 32000}{c 32000}{d 32000}{e 32000}{f 32000}{g 32000}")
          .actions));
  ender.join();
  EXPECT_NE(ToUtf8(backend.FailureReason()).find("lost"), std::string::npos)
      << ToUtf8(backend.FailureReason());
  router.EndSend();
  EXPECT_FALSE(router.Activate(FromUtf8(foot.title())));
}

// On a seat without a keyboard of its own (a headless machine) the program's keyboard joins the
// seat when the back end starts, so windows opened afterwards lose not even the first key.
TEST(WaylandSeatWithoutKeyboard, TheFirstKeysArrive) {
  if (!InOwnSession()) {
    ASSERT_TRUE(RunInOwnSession("SWAY_NO_KEYBOARD=1"));
    return;
  }
  WaylandBackend backend;
  ASSERT_TRUE(backend.Unavailable().empty());
  FootTarget foot("Skeda foot without keyboard");
  ASSERT_TRUE(WaitForSwayFocus(foot.title()));
  QtWaylandTarget qt("Skeda Qt without keyboard");
  ASSERT_TRUE(WaitForSwayFocus(qt.title()));
  KeystrokeRouter router({&backend});
  for (TypingTarget* target : std::initializer_list<TypingTarget*>{&foot, &qt}) {
    ASSERT_TRUE(router.Activate(FromUtf8(target->title())));
    ASSERT_TRUE(router.Type(ParseKeyLine(u"Ärger{ENTER}").actions));
    router.EndSend();
  }
  EXPECT_EQ(foot.WaitFor("Ärger\n"), "Ärger\n");
  EXPECT_EQ(qt.WaitFor("Ärger\n"), "Ärger\n");
}

}  // namespace
}  // namespace skeda
