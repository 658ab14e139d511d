// The consent a user gives with "Allow restoring on future sessions" on (Plasma 6) spares the
// dialog of a later run of Skeda: its session opens with the restore token, at once, and the
// first keys of its send arrive. Plasma 5.27's portal keeps no consent: the test is skipped there.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>

#include "portal_runs.h"
#include "targets.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

TEST(KdeRestoreToken, ALaterRunTypesWithoutADialogFirstKeysIncluded) {
  DesktopUnderTest first;
  if (RemoteDesktopVersion(first.bus) < 2) GTEST_SKIP() << "the portal keeps no consent";
  first.tokens.Save({});
  QtTarget qt("Skeda restore token");
  ASSERT_TRUE(first.WaitForWindow(qt.title()));
  {
    // The session leaves the dialog to the test (with-kde --consent-by-test).
    Process answer({SKEDA_ANSWER_CONSENT, "allow"}, {});
    ASSERT_TRUE(TypeInARun(first, qt.title(), u"Skeda kde a@b"))
        << ToUtf8(first.router.FailureReason());
  }
  EXPECT_EQ(qt.WaitFor("Skeda kde a@b"), "Skeda kde a@b");

  // No one answers a dialog now: one would hold the session back until the time-out.
  DesktopUnderTest later({.call = 10s, .consent = 10s});
  QElapsedTimer opening;
  opening.start();
  ASSERT_TRUE(TypeInARun(later, qt.title(), u" Again!")) << ToUtf8(later.router.FailureReason());
  EXPECT_LT(opening.elapsed(), 5000);
  EXPECT_EQ(qt.WaitFor("Skeda kde a@b Again!"), "Skeda kde a@b Again!");
}

}  // namespace
}  // namespace skeda
