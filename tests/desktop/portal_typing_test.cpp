// Typing through the desktop portal into real windows of a KDE Plasma session (tests/kde/with-kde)
// or a headless GNOME Shell whose seat has a keyboard (tests/gnome/with-gnome --headless), which
// the test command starts. GNOME's own cases, and those for its nested shell, are in
// tests/gnome/gnome_typing_test.cpp.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/keys.h"
#include "gtk_targets.h"
#include "portal_typing.h"
#include "wait_until.h"

namespace skeda {
namespace {

TEST_F(PortalTyping, AsciiAndPunctuationArriveExactlyFirstCharacterIncluded) {
  auto qt = Start(UniqueTitle("Qt"));
  const std::string line =
      "Hello, World! 0123456789 {~}`!@#$(%)(^)&*{(}{)}_{+}-=[]{{}{}}\\|;:'\",.<>/?";
  const std::string typed = "Hello, World! 0123456789 ~`!@#$%^&*()_+-=[]{}\\|;:'\",.<>/?";
  ASSERT_TRUE(Send(qt->title(), line + "{ENTER}\r\n+a+(bc)d{x 3}{LEFT 2}X{END}{BS}Y"))
      << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(typed + "\nABCdxXxY"), typed + "\nABCdxXxY");
}

// Shift goes down and up around nearly every key: GTK on GNOME was seen to read a key that came
// right after a change of Shift with the Shift of before. Qt and GTK 4 windows get it exactly
// at the pace Skeda types.
TEST_F(PortalTyping, ShiftChangingAtEveryKeyArrivesExactlyInQtAndGtk) {
  std::string line;
  for (int i = 0; i < 8; ++i) line += "aGb!c>d\"eAfZ1g?H:i<J)k_L~m|N";
  const std::string keys = [&] {
    std::string escaped;
    for (char c : line)
      escaped += c == '~' || c == ')' ? "{" + std::string(1, c) + "}" : std::string(1, c);
    return escaped;
  }();
  auto qt = Start(UniqueTitle("Qt"));
  ASSERT_TRUE(Send(qt->title(), keys)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(line), line);
  auto gtk = Start<Gtk4Target>(UniqueTitle("GTK"));
  ASSERT_TRUE(Send(gtk->title(), keys)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(gtk->WaitFor(line), line);
}

// The longer one is started first: with two windows just started, the focus was seen to pass
// between them for a moment after a raise on GNOME, which the first send then loses.
TEST_F(PortalTyping, ExactTitleBeatsALongerOneAndNoMatchFails) {
  const std::string title = UniqueTitle("Title");
  auto longer = Start(title + " and more");
  auto exact = Start(title);
  ASSERT_TRUE(Send(title, "exact")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(exact->WaitFor("exact"), "exact");
  ASSERT_TRUE(Send(title + " and", "prefix"));
  EXPECT_EQ(longer->WaitFor("prefix"), "prefix");
  EXPECT_FALSE(Send("Skeda no such window", "lost"));
  ASSERT_TRUE(Send(title, "!"));
  EXPECT_EQ(exact->WaitFor("exact!"), "exact!");
  EXPECT_EQ(longer->Received(), "prefix");
}

// The cases of the layout type into a window that takes no text from the input method: into one
// that does, GNOME gets the text committed, whatever the layout.

// Run in a session with the de layout: every character it holds arrives exactly, those behind
// AltGr and Shift included.
TEST_F(PortalTyping, GermanLayoutTypesItsOwnCharactersExactly) {
  auto qt = Start<KeysOnlyQtTarget>(UniqueTitle("Qt"));
  const std::string line = "äöüÄÖÜß€ @{{}{}}{[}{]}\\|{~}<>$&µ²³§";
  const std::string typed = "äöüÄÖÜß€ @{}[]\\|~<>$&µ²³§";
  ASSERT_TRUE(Send(qt->title(), line)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(typed), typed);
}

// Run in a session with the layouts us and de: the send follows the layout switched to between
// two sends. KDE's portal before 6.5 finds keys in the first layout: the characters that the
// active one has on the same key and level arrive exactly, the others are refused with the reason.
TEST_F(PortalTyping, TwoLayoutsTypeWithTheActiveOne) {
  auto qt = Start<KeysOnlyQtTarget>(UniqueTitle("Qt"));
  ASSERT_TRUE(SwitchLayout(desktop_, 1));
  ASSERT_TRUE(Send(qt->title(), "y-z äöüÄÖÜß \"#'")) << ToUtf8(sender_.FailureReason());
  std::string typed = "y-z äöüÄÖÜß \"#'";
  EXPECT_EQ(qt->WaitFor(typed), typed);
  const bool gnome = SessionDesktopKind() == PortalDesktopKind::kGnome;
  if (gnome) {
    ASSERT_TRUE(Send(qt->title(), " a@b€")) << ToUtf8(sender_.FailureReason());
    typed += " a@b€";
  } else {
    EXPECT_FALSE(Send(qt->title(), " a@b"));
    const std::string reason = ToUtf8(sender_.FailureReason());
    EXPECT_NE(reason.find("first keyboard layout \"English (US)\""), std::string::npos) << reason;
    EXPECT_NE(reason.find(": @."), std::string::npos) << reason;
  }
  ASSERT_TRUE(SwitchLayout(desktop_, 0));
  ASSERT_TRUE(Send(qt->title(), " y-z@")) << ToUtf8(sender_.FailureReason());
  typed += " y-z@";
  EXPECT_EQ(qt->WaitFor(typed), typed);
  EXPECT_FALSE(Send(qt->title(), "ä"));
  EXPECT_NE(ToUtf8(sender_.FailureReason()).find("\"English (US)\""), std::string::npos);
}

// The layout of the session lacks them: nothing of the text is typed, and the message names
// each character once.
TEST_F(PortalTyping, CharactersTheLayoutLacksStopTheSendBeforeAnythingIsTyped) {
  auto qt = Start<KeysOnlyQtTarget>(UniqueTitle("Qt"));
  EXPECT_FALSE(Send(qt->title(), "abc\r\n@wait10@\r\n你好, 你\r\nxyz"));
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("你 好"), std::string::npos) << reason;
  EXPECT_NE(reason.find("layout"), std::string::npos) << reason;
  ASSERT_TRUE(Send(qt->title(), "done"));
  EXPECT_EQ(qt->WaitFor("done"), "done");
}

TEST_F(PortalTyping, CancelDuringAPauseStopsAfterIt) {
  auto qt = Start(UniqueTitle("Qt"));
  events_.RunAt(1, [this] { sender_.Command9GotFocus(); });
  EXPECT_FALSE(Send(qt->title(), "first\r\n@wait@\r\nsecond"));
  ASSERT_TRUE(Send(qt->title(), "+done"));
  EXPECT_EQ(qt->WaitFor("firstDone"), "firstDone");
}

// The window closes while a long line is being typed: typing stops once the desktop no longer
// lists it, so few keys reach the window that gets the focus next; the session stays.
TEST_F(PortalTyping, TargetThatClosesInTheMiddleOfALineStopsIt) {
  auto other = Start(UniqueTitle("Other"));
  auto target = Start(UniqueTitle("Target"));
  {
    std::unique_ptr<Process> consent = AllowNextSession();
    ASSERT_TRUE(desktop_.router.Activate(FromUtf8(target->title())))
        << ToUtf8(desktop_.router.FailureReason());
  }
  std::atomic<bool> stop{false};
  std::thread closer([&] {
    while (!stop && target->Received().size() < 10) std::this_thread::yield();
    target->Close();
  });
  EXPECT_FALSE(desktop_.router.Type(ParseKeyLine(u"{x 3000}").actions));
  stop = true;
  closer.join();
  EXPECT_TRUE(desktop_.portal.IsOpen());
  desktop_.router.EndSend();
  ASSERT_TRUE(Send(other->title(), "marker"));
  std::string received;
  WaitUntil([&] { return (received = other->Received()).ends_with("marker"); });
  EXPECT_TRUE(received.ends_with("marker")) << received;
  EXPECT_LT(received.size(), 50u) << received;
}

}  // namespace
}  // namespace skeda
