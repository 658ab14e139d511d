// Typing through the desktop portal and Skeda's extension into Qt windows of a nested GNOME
// Shell (tests/gnome/with-gnome), each session's consent given as a user would give it.
//
// The texts keep to characters at the first level of the layout: nested mutter feeds the keys of
// its remote desktop to the outer X server through XTest and only latches their level modifiers,
// which its keyboard state for Wayland clients does not take in, so "A" arrives as "a". A native
// session presses the modifiers; KDE's tests cover shifted characters through the same portal
// client.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/keys.h"
#include "consent_answer.h"
#include "portal_typing.h"
#include "shell_state.h"
#include "wait_until.h"

namespace skeda {
namespace {

class GnomeTyping : public PortalTyping {
 protected:
  // The shell starts in the overview; windows mapped under it get no focus.
  GnomeTyping() { EXPECT_TRUE(LeaveOverview(desktop_.bus)); }

  // A window just mapped takes the focus, and goes on top, once its first frame is shown; the
  // tests go on from then, so that it does not take the focus from the window a send raises.
  std::unique_ptr<QtTarget> Start(const std::string& title) {
    auto target = PortalTyping::Start(title);
    EXPECT_TRUE(WaitUntil([&] {
      return desktop_.windows->List().front().title == FromUtf8(title);
    })) << title;
    return target;
  }

  // A send that opens the session, with its consent given; later sends use that session.
  bool SendAllowed(const std::string& title, const std::string& text) {
    ConsentAnswer answer(Consent::kAllow);
    return Send(title, text);
  }
};

TEST_F(GnomeTyping, AsciiAndPunctuationArriveExactlyFirstCharacterIncluded) {
  auto qt = Start(UniqueTitle("Qt"));
  const std::string line = "hello, world; 0123456789 `-=[]\\';,./";
  ASSERT_TRUE(SendAllowed(qt->title(), line + "{ENTER}\r\nabc{x 3}{LEFT 2}y{END}{BS}z"))
      << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(line + "\nabcxyxz"), line + "\nabcxyxz");
}

// The longer one is started first: with two Qt windows just started, the focus was seen to pass
// between them for a moment after a raise, which the first send then loses to the other one.
TEST_F(GnomeTyping, ExactTitleBeatsALongerOneAndNoMatchFails) {
  const std::string title = UniqueTitle("Title");
  auto longer = Start(title + " and more");
  auto exact = Start(title);
  ASSERT_TRUE(SendAllowed(title, "exact")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(exact->WaitFor("exact"), "exact");
  ASSERT_TRUE(Send(title + " and", "prefix")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(longer->WaitFor("prefix"), "prefix");
  EXPECT_FALSE(Send("Skeda no such window", "lost"));
  ASSERT_TRUE(Send(title, ".")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(exact->WaitFor("exact."), "exact.");
  EXPECT_EQ(longer->Received(), "prefix");
}

// Run in a session with the de layout: its own letters and the keys that differ from us arrive
// exactly.
TEST_F(GnomeTyping, GermanLayoutTypesItsOwnCharactersExactly) {
  auto qt = Start(UniqueTitle("Qt"));
  const std::string line = "äöüß yz{+}#<,.-";
  const std::string typed = "äöüß yz+#<,.-";
  ASSERT_TRUE(SendAllowed(qt->title(), line)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(typed), typed);
}

// The layout of the session lacks them: nothing of the text is typed, and the message names each
// character once. The check comes once the window is raised and the session open, so consent is
// asked for first.
TEST_F(GnomeTyping, CharactersTheLayoutLacksStopTheSendBeforeAnythingIsTyped) {
  auto qt = Start(UniqueTitle("Qt"));
  EXPECT_FALSE(SendAllowed(qt->title(), "abc\r\n@wait10@\r\n你好, 你\r\nxyz"));
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("你 好"), std::string::npos) << reason;
  EXPECT_NE(reason.find("layout"), std::string::npos) << reason;
  ASSERT_TRUE(Send(qt->title(), "done")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor("done"), "done");
}

TEST_F(GnomeTyping, CancelDuringAPauseStopsAfterIt) {
  auto qt = Start(UniqueTitle("Qt"));
  events_.RunAt(1, [this] { sender_.Command9GotFocus(); });
  EXPECT_FALSE(SendAllowed(qt->title(), "first\r\n@wait@\r\nsecond"));
  ASSERT_TRUE(Send(qt->title(), " done")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor("first done"), "first done");
}

// GNOME 43's portal keeps no consent: the session of the first send serves the later ones, so
// the user answers one dialog for three sends.
TEST_F(GnomeTyping, OneDialogForThreeSends) {
  auto qt = Start(UniqueTitle("Qt"));
  {
    ConsentAnswer answer(Consent::kAllow);
    ASSERT_TRUE(Send(qt->title(), "one")) << ToUtf8(sender_.FailureReason());
  }
  ASSERT_TRUE(Send(qt->title(), " two")) << ToUtf8(sender_.FailureReason());
  ASSERT_TRUE(Send(qt->title(), " three")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor("one two three"), "one two three");
}

// The user refuses: the send fails with a message that says so, and nothing is typed.
TEST_F(GnomeTyping, ConsentRefusedFailsTheSendWithAMessage) {
  auto qt = Start(UniqueTitle("Qt"));
  {
    ConsentAnswer answer(Consent::kRefuse);
    EXPECT_FALSE(Send(qt->title(), "abc"));
  }
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("refused"), std::string::npos) << reason;
  EXPECT_FALSE(desktop_.portal.IsOpen());
  EXPECT_EQ(qt->Received(), "");
}

// The window closes while a long line is being typed: typing stops once the desktop no longer
// lists it, so few keys reach the window that gets the focus next; the session stays.
TEST_F(GnomeTyping, TargetThatClosesInTheMiddleOfALineStopsIt) {
  auto other = Start(UniqueTitle("Other"));
  auto target = Start(UniqueTitle("Target"));
  {
    ConsentAnswer answer(Consent::kAllow);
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
  // The session stays for the next send, which asks nothing of the user.
  EXPECT_TRUE(desktop_.portal.IsOpen());
  desktop_.router.EndSend();
  ASSERT_TRUE(Send(other->title(), "marker")) << ToUtf8(sender_.FailureReason());
  std::string received;
  WaitUntil([&] { return (received = other->Received()).ends_with("marker"); });
  EXPECT_TRUE(received.ends_with("marker")) << received;
  EXPECT_LT(received.size(), 50u) << received;
}

}  // namespace
}  // namespace skeda
