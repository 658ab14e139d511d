// GNOME's own cases of typing through the desktop portal and Skeda's extension: the consent
// dialog, answered as a user answers it, on the nested shell and the headless one
// (tests/gnome/with-gnome). The cases both desktops share are in
// tests/desktop/portal_typing_test.cpp, run on the headless shell.
//
// On the nested shell texts keep to characters at the first level of the layout: nested mutter
// feeds the keys of its remote desktop to the outer X server through XTest and only latches
// their level modifiers, which its keyboard state for Wayland clients does not take in, so "A"
// arrives as "a".
#include <gtest/gtest.h>

#include "consent_answer.h"
#include "gtk_targets.h"
#include "portal_typing.h"
#include "wait_until.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

using GnomeTyping = PortalTyping;

TEST_F(GnomeTyping, UnshiftedTextArrivesExactlyFirstCharacterIncluded) {
  auto qt = Start(UniqueTitle("Qt"));
  const std::string line = "hello, world; 0123456789 `-=[]\\';,./";
  ASSERT_TRUE(Send(qt->title(), line + "{ENTER}\r\nabc{x 3}{LEFT 2}y{END}{BS}z"))
      << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(qt->WaitFor(line + "\nabcxyxz"), line + "\nabcxyxz");
}

// GNOME 43's portal keeps no consent: the session of the first send serves the later ones, so
// the user answers one dialog for three sends (Send answers a dialog only for the first; a
// second one would go unanswered and fail its send).
TEST_F(GnomeTyping, OneDialogForThreeSends) {
  auto qt = Start(UniqueTitle("Qt"));
  for (const char* text : {"one", " two", " three"}) {
    ASSERT_TRUE(Send(qt->title(), text)) << ToUtf8(sender_.FailureReason());
    EXPECT_TRUE(desktop_.portal.IsOpen());
  }
  EXPECT_EQ(qt->WaitFor("one two three"), "one two three");
}

// Characters outside the layout, and all text into a window that takes text from the input
// method (GTK 4, gedit, Firefox), are committed through Skeda's extension; {TAB} and {ENTER}
// stay keys, in order with the text. A line longer than a commit may be goes in pieces on whole
// characters.
TEST_F(GnomeTyping, CommitPathTypesAnyCharacterExactlyWithKeysInOrder) {
  std::string long_line;
  while (long_line.size() < 5000) long_line += "Ж中😀 naïve ";
  const std::string keys =
      "Müller € Ж 中文 😀{TAB}naïve{ENTER}\r\n+müller {x 3}{BS}.\r\n" + long_line;
  const std::string typed = "Müller € Ж 中文 😀\tnaïve\nMüller xx." + long_line;
  auto gtk = Start<Gtk4Target>(UniqueTitle("GTK"));
  ASSERT_TRUE(Send(gtk->title(), keys)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(gtk->WaitFor(typed), typed);
  auto gedit = Start<GeditTarget>("skeda-gedit");
  ASSERT_TRUE(Send(gedit->title(), "Müller € Ж 中文 😀{ENTER}naïve^s"))
      << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(gedit->WaitFor("Müller € Ж 中文 😀\nnaïve\n"), "Müller € Ж 中文 😀\nnaïve\n");
  // Firefox shows its window before the page has focused the textarea: a first word tells
  // when it has.
  auto firefox = Start<FirefoxTarget>(UniqueTitle("Firefox"));
  ASSERT_TRUE(WaitUntil(
      [&] { return Send(firefox->title(), "ready") && firefox->WaitFor("ready", 2s) == "ready"; },
      20s));
  // Into Firefox the text alone: on a loaded machine Firefox once lost the Enter and Backspace
  // keys that came between two commits, which GTK and gedit above keep.
  const std::string text = "Müller € Ж 中文 😀 naïve " + long_line;
  ASSERT_TRUE(Send(firefox->title(), "{BS 5}" + text)) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(firefox->WaitFor(text), text);
}

// The extension commits only for a caller with an open remote desktop session of its own, while
// the shell runs one: a session path of another caller's, one that is not open, and any path
// before the consent get nothing committed.
TEST_F(GnomeTyping, CommitPathServesOnlyTheCallersOwnOpenSession) {
  auto gtk = Start<Gtk4Target>(UniqueTitle("GTK"));
  std::uint64_t id = 0;
  for (const KeystrokeBackend::Window& window : desktop_.windows->List()) {
    if (window.title == FromUtf8(gtk->title())) id = window.id;
  }
  ASSERT_NE(id, 0u);
  QString own = desktop_.bus.baseService().mid(1);
  own.replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString prefix = QStringLiteral("/org/freedesktop/portal/desktop/session/");
  const auto commit = [&](const QString& session) {
    return desktop_.windows->CommitText(id, session, QStringLiteral("lost"));
  };
  EXPECT_FALSE(commit(prefix + own + QStringLiteral("/skeda")));
  ASSERT_TRUE(Send(gtk->title(), "a"));
  EXPECT_FALSE(commit(prefix + QStringLiteral("1_1/skeda")));
  EXPECT_FALSE(commit(prefix + own + QStringLiteral("/not_open")));
  EXPECT_TRUE(commit(desktop_.portal.SessionHandle()));
  EXPECT_EQ(gtk->WaitFor("alost"), "alost");
}

// Into a window that takes no text from the input method, characters outside the layout are
// refused before anything is typed, with the reason.
TEST_F(GnomeTyping, CommitPathRefusesAWindowWithoutTheInputMethod) {
  auto qt = Start<KeysOnlyQtTarget>(UniqueTitle("Qt"));
  EXPECT_FALSE(Send(qt->title(), "abc\r\nЖ"));
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("input method"), std::string::npos) << reason;
  EXPECT_NE(reason.find(": Ж."), std::string::npos) << reason;
  ASSERT_TRUE(Send(qt->title(), "done"));
  EXPECT_EQ(qt->WaitFor("done"), "done");
}

// The user refuses: the send fails with a message that says so, and nothing is typed.
TEST_F(GnomeTyping, ConsentRefusedFailsTheSendWithAMessage) {
  auto qt = Start(UniqueTitle("Qt"));
  // A consent kept from an earlier test (GNOME 45 and later) would spare the dialog.
  desktop_.tokens.Save({});
  definition_.target_application = FromUtf8(qt->title());
  {
    auto answer = AnswerConsent(Consent::kRefuse);
    EXPECT_FALSE(sender_.SendToApplication(u"abc"));
  }
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("refused"), std::string::npos) << reason;
  EXPECT_FALSE(desktop_.portal.IsOpen());
  EXPECT_EQ(qt->Received(), "");
}

}  // namespace
}  // namespace skeda
