// The real skeda on a desktop session's X server (Xwayland on KDE Plasma, the outer X server of
// the nested GNOME Shell), driven with xdotool as the X tests drive it, types the result of a
// run through the desktop's scripting and the portal into a Wayland window. The texts keep to
// unshifted characters, which the nested shell types (tests/gnome/gnome_typing_test.cpp says
// why).
#include <gtest/gtest.h>

#include <chrono>

#include "portal_desktop.h"
#include "real_skeda.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

class SkedaOnDesktop : public ::testing::Test {
 protected:
  SkedaOnDesktop() { PrepareSession(desktop_); }

  // Starts skeda with the definition, on "directly", once the target is shown.
  bool StartSkeda(const std::string& definition) {
    if (!desktop_.WaitForWindow(target_.title()) || !AwaitShown(desktop_, target_.title()))
      return false;
    skeda_.WriteDefinition("P:Skeda target\r\n" + definition);
    if (!skeda_.Start()) return false;
    skeda_.ChooseDirectly();
    return true;
  }

  DesktopUnderTest desktop_;
  QtTarget target_{"Skeda target on the desktop"};
  RealSkeda skeda_{SKEDA_BINARY, "skeda-desktop"};
};

// With an empty clipboard a run gives the lead-in and the lead-out; "directly" types them.
TEST_F(SkedaOnDesktop, ARunTypesDirectlyIntoAWaylandWindow) {
  ASSERT_TRUE(
      StartSkeda("[Text1]\r\nhello, desktop{ENTER}\r\n[Text2]\r\n$1\r\n[Text3]\r\ndone.\r\n"))
      << "no Skeda window";
  auto consent = AllowNextSession();
  skeda_.Convert();
  EXPECT_EQ(target_.WaitFor("hello, desktop\ndone.", 15s), "hello, desktop\ndone.");
}

// The cancel button, clicked with the pointer during a pause of the run's send, stops the send
// before its next key line.
TEST_F(SkedaOnDesktop, CancelClickedInAPauseStopsTheRunBeforeItsNextLine) {
  ASSERT_TRUE(
      StartSkeda("[Text1]\r\nfirst\r\n@wait3000@\r\n\r\n[Text2]\r\n$1\r\n[Text3]\r\nsecond\r\n"))
      << "no Skeda window";
  {
    auto consent = AllowNextSession();
    skeda_.Convert();
    ASSERT_EQ(target_.WaitFor("first", 15s), "first");
  }
  skeda_.ClickCancel();
  // The line after the pause would have come 3 s after "first".
  EXPECT_EQ(target_.WaitFor("firstsecond", 8s), "first");
}

}  // namespace
}  // namespace skeda
