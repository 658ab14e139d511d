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
  const auto on_top = [&](const Text& title) {
    return WaitUntil([&] { return desktop_.windows->List().front().title == title; });
  };
  const std::string title = UniqueTitle("Window");
  QtTarget first(title);
  ASSERT_TRUE(desktop_.WaitForWindow(title));
  ASSERT_TRUE(on_top(FromUtf8(title)));
  // mutter may map a second window below the focused one (its focus-stealing prevention weighs
  // the first window's last input against the new one's start), so it is raised here.
  QtTarget second(title + " and more");
  ASSERT_TRUE(desktop_.WaitForWindow(title + " and more"));
  std::vector<KeystrokeBackend::Window> windows = desktop_.windows->List();
  ASSERT_EQ(windows.size(), 2u);
  const auto by_title = [&](const std::string& wanted) {
    return *std::find_if(windows.begin(), windows.end(),
                         [&](const auto& window) { return window.title == FromUtf8(wanted); });
  };
  const KeystrokeBackend::Window older = by_title(title);
  const KeystrokeBackend::Window newer = by_title(title + " and more");
  // Raising one and then the other shows that each raise takes effect and that the list follows.
  for (const KeystrokeBackend::Window& window : {newer, older, newer}) {
    EXPECT_TRUE(desktop_.windows->Activate(window.id));
    EXPECT_TRUE(on_top(window.title)) << ToUtf8(window.title);
    windows = desktop_.windows->List();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1].id, window.id == older.id ? newer.id : older.id);
  }
  EXPECT_FALSE(desktop_.windows->Activate(older.id + newer.id + 1000));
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
