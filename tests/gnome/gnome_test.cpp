// Raising windows and asking for consent on GNOME, in a GNOME Wayland session of its own that
// the test command starts (with-gnome): a nested gnome-shell with Skeda's extension, or bare
// mutter without it. Typing, and consent given or refused, are tested in gnome_typing_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "portal_desktop.h"
#include "sending/keystroke_sender.h"
#include "shell_state.h"
#include "targets.h"
#include "typing_test_support.h"
#include "wait_until.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

class NoEvents final : public EventPump {
 public:
  void ProcessEvents() override {}
};

class GnomeSession : public ::testing::Test {
 protected:
  bool Send(const std::string& title, const std::string& text) {
    definition_.target_application = FromUtf8(title);
    return sender_.SendToApplication(FromUtf8(text));
  }

  // The consent dialog is left unanswered: the request is withdrawn after a short while.
  DesktopUnderTest desktop_{{.call = 10s, .consent = 3s}};
  MacroDefinition definition_;
  ThreadSleeper sleeper_;
  NoEvents events_;
  KeystrokeSender sender_{definition_, desktop_.router, desktop_.router, sleeper_, events_};
};

using GnomeShell = GnomeSession;

// The extension lists the windows topmost first and gives the one raised the focus.
TEST_F(GnomeShell, ExtensionListsWindowsTopmostFirstAndRaisesThem) {
  // Under the overview the shell starts in, a window just mapped shows no frame yet, and it takes
  // the focus and the top once it does: the test goes on only once each window has.
  ASSERT_TRUE(LeaveOverview(desktop_.bus));
  const auto on_top = [&](const std::string& title) {
    return WaitUntil([&] { return desktop_.windows->List().front().title == FromUtf8(title); });
  };
  const std::string title = UniqueTitle("Window");
  QtTarget first(title);
  ASSERT_TRUE(desktop_.WaitForWindow(title));
  ASSERT_TRUE(on_top(title));
  QtTarget second(title + " and more");
  ASSERT_TRUE(desktop_.WaitForWindow(title + " and more"));
  ASSERT_TRUE(on_top(title + " and more"));
  std::vector<KeystrokeBackend::Window> windows = desktop_.windows->List();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].title, FromUtf8(title + " and more"));
  EXPECT_EQ(windows[1].title, FromUtf8(title));
  // Raising the other one first and then this one shows that each raise takes effect.
  for (const KeystrokeBackend::Window& window : {windows[0], windows[1]}) {
    EXPECT_TRUE(desktop_.windows->Activate(window.id));
    EXPECT_TRUE(WaitUntil([&] { return desktop_.windows->List().front().title == window.title; }))
        << ToUtf8(window.title);
  }
  EXPECT_FALSE(desktop_.windows->Activate(windows[1].id + 1000));
}

// The dialog is shown, nobody answers: the send fails with a message that says so, and the
// request is withdrawn, so no dialog waits on.
TEST_F(GnomeShell, ConsentNotGivenFailsTheSendWithAMessage) {
  const std::string title = UniqueTitle("Target");
  QtTarget target(title);
  ASSERT_TRUE(desktop_.WaitForWindow(title));
  EXPECT_FALSE(Send(title, "abc"));
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("did not answer"), std::string::npos) << reason;
  EXPECT_FALSE(desktop_.portal.IsOpen());
  EXPECT_EQ(target.Received(), "");
}

using NoExtension = GnomeSession;

// Bare mutter: no extension answers, and the send says how to enable it.
TEST_F(NoExtension, SendFailsWithHowToEnableTheExtension) {
  EXPECT_FALSE(Send("Skeda anything", "abc"));
  const std::string reason = ToUtf8(sender_.FailureReason());
  EXPECT_NE(reason.find("gnome-extensions enable window-control@skeda"), std::string::npos)
      << reason;
  EXPECT_NE(reason.find("next log-in"), std::string::npos) << reason;
}

}  // namespace
}  // namespace skeda
