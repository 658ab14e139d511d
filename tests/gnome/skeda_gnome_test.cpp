// The real skeda on GNOME: its window on the outer X server of the nested shell, driven with
// xdotool as the X tests drive it, types the result of a run through Skeda's extension and the
// desktop portal into a Wayland window of the nested shell. The text keeps to unshifted
// characters, as gnome_typing_test.cpp explains.
#include <gtest/gtest.h>

#include <chrono>

#include "consent_answer.h"
#include "portal_desktop.h"
#include "real_skeda.h"
#include "shell_state.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

// With an empty clipboard a run gives the lead-in and the lead-out; "directly" types them.
TEST(SkedaOnGnome, ARunTypesDirectlyIntoAWaylandWindow) {
  DesktopUnderTest desktop;
  ASSERT_TRUE(LeaveOverview(desktop.bus));
  QtTarget target("Skeda target on GNOME");
  ASSERT_TRUE(desktop.WaitForWindow(target.title()));
  RealSkeda skeda(SKEDA_BINARY, "skeda-gnome");
  skeda.WriteDefinition(
      "P:Skeda target\r\n[Text1]\r\nhello, gnome{ENTER}\r\n[Text2]\r\n$1\r\n[Text3]\r\n"
      "done.\r\n");
  ASSERT_TRUE(skeda.Start()) << "no Skeda window";
  skeda.ChooseDirectly();
  auto answer = AnswerConsent(Consent::kAllow);
  skeda.Convert();
  EXPECT_EQ(target.WaitFor("hello, gnome\ndone.", 15s), "hello, gnome\ndone.");
}

}  // namespace
}  // namespace skeda
