// The real skeda on KDE Plasma, an X program under Xwayland driven with xdotool as the X tests
// drive it, types the result of a run through KWin and the desktop portal into a Wayland window.
#include <gtest/gtest.h>

#include <chrono>

#include "portal_desktop.h"
#include "real_skeda.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

// With an empty clipboard a run gives the lead-in and the lead-out; "directly" types them.
TEST(SkedaOnKde, ARunTypesDirectlyIntoAWaylandWindow) {
  DesktopUnderTest desktop;
  QtTarget target("Skeda target on KDE");
  ASSERT_TRUE(desktop.WaitForWindow(target.title()));
  RealSkeda skeda(SKEDA_BINARY, "skeda-kde");
  skeda.WriteDefinition(
      "P:Skeda target\r\n[Text1]\r\nHello, Plasma{ENTER}\r\n[Text2]\r\n$1\r\n[Text3]\r\n"
      "done!\r\n");
  ASSERT_TRUE(skeda.Start()) << "no Skeda window";
  skeda.ChooseDirectly();
  skeda.Convert();
  EXPECT_EQ(target.WaitFor("Hello, Plasma\ndone!", 15s), "Hello, Plasma\ndone!");
}

}  // namespace
}  // namespace skeda
