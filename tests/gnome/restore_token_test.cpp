// The consent a user gives with "Remember This Selection" on (the portal's version 2, GNOME 45
// and later) spares the dialog of a later run of Skeda: its session opens with the restore token,
// at once, and the first keys of its send arrive.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <memory>

#include "consent_answer.h"
#include "portal_runs.h"
#include "shell_state.h"
#include "targets.h"
#include "wait_until.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

TEST(GnomeRestoreToken, ALaterRunTypesWithoutADialogFirstKeysIncluded) {
  DesktopUnderTest first;
  if (RemoteDesktopVersion(first.bus) < 2) GTEST_SKIP() << "the portal keeps no consent";
  ASSERT_TRUE(LeaveOverview(first.bus));
  first.tokens.Save({});
  QtTarget qt("Skeda restore token");
  ASSERT_TRUE(first.WaitForWindow(qt.title()));
  // A window just mapped takes the focus once its first frame is shown.
  ASSERT_TRUE(WaitUntil([&] {
    const auto windows = first.windows->List();
    return !windows.empty() && windows.front().title == FromUtf8(qt.title());
  }));
  {
    auto answer = AnswerConsent(Consent::kAllow);
    ASSERT_TRUE(TypeInARun(first, qt.title(), u"skeda gnome"))
        << ToUtf8(first.router.FailureReason());
  }
  EXPECT_EQ(qt.WaitFor("skeda gnome"), "skeda gnome");
  ASSERT_FALSE(first.tokens.Load().isEmpty());

  // No one answers a dialog now: one would hold the session back until the time-out.
  DesktopUnderTest later({.call = 10s, .consent = 10s});
  QElapsedTimer opening;
  opening.start();
  ASSERT_TRUE(TypeInARun(later, qt.title(), u" skeda again"))
      << ToUtf8(later.router.FailureReason());
  EXPECT_LT(opening.elapsed(), 5000);
  EXPECT_EQ(qt.WaitFor("skeda gnome skeda again"), "skeda gnome skeda again");
}

}  // namespace
}  // namespace skeda
