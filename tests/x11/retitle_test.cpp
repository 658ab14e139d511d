// A target that retitles itself during a send (an editor marking its document modified) keeps
// receiving the send's keys, through the real sender and the keystroke router.
#include <gtest/gtest.h>

#include "app_targets.h"
#include "routed_sender.h"
#include "targets.h"

namespace skeda {
namespace {

TEST(Retitle, TheWindowOfTheFirstKeyLineStaysTheTargetWhenItsTitleChanges) {
  ASSERT_TRUE(Installed("mousepad")) << "Mousepad is installed by scripts/bootstrap";
  MousepadTarget editor;
  ASSERT_TRUE(WaitForWindow(editor.title()));
  RoutedSender keys;

  // The first key marks the document: "*" goes before the title.
  ASSERT_TRUE(keys.Send(editor.title(), u"first{ENTER}\r\n@wait@\r\nsecond{ENTER}\r\nthird"));
  EXPECT_EQ(editor.WaitFor("first\nsecond\nthird"), "first\nsecond\nthird");
  // Saved and unmarked again, it is found by its title in the next send, and marked by its
  // first key once more.
  ASSERT_TRUE(WaitForWindow(editor.title()));
  ASSERT_TRUE(keys.Send(editor.title(), u"{ENTER}fourth\r\nfifth"));
  EXPECT_EQ(editor.WaitFor("first\nsecond\nthird\nfourthfifth"),
            "first\nsecond\nthird\nfourthfifth");
  // A send that starts while the title is marked finds no window of that title.
  ASSERT_TRUE(WaitForWindow(editor.title()));
  ASSERT_TRUE(RunShell("xdotool search --name '" + editor.title().substr(0, 20) +
                       "' windowactivate --sync && xdotool type x"));
  EXPECT_FALSE(keys.Send(editor.title(), u"sixth"));
  EXPECT_FALSE(AnyKeyDown());
}

}  // namespace
}  // namespace skeda
