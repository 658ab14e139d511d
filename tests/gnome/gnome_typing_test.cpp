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
#include "portal_typing.h"

namespace skeda {
namespace {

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

// The user refuses: the send fails with a message that says so, and nothing is typed.
TEST_F(GnomeTyping, ConsentRefusedFailsTheSendWithAMessage) {
  auto qt = Start(UniqueTitle("Qt"));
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
