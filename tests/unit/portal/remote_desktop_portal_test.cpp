/*
 * Runs the portal client against the fake portal of the fixture, through opening, typing, closing
 * and the ways an opening can fail. A test sets the fake's answers before Open() and afterwards
 * compares what the fake recorded with what the client reports. The restore token passes through
 * an in-memory store, and the file store has a test of its own at the end.
 */
#include "platform/portal/remote_desktop_portal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "platform/portal/restore_token_file.h"
#include "portal_fixture.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;

using RemoteDesktopPortalTest = PortalFixture;

TEST_F(RemoteDesktopPortalTest, OpensTypesAndClosesASession) {
  ASSERT_TRUE(portal.Open()) << portal.FailureReason().toStdString();
  EXPECT_TRUE(portal.IsOpen());
  EXPECT_TRUE(portal.NotifyKeysym(0x61, true));
  EXPECT_TRUE(portal.NotifyKeysym(0x61, false));
  portal.Close();
  EXPECT_FALSE(portal.IsOpen());
  // The fake records the state as a number: 1 for the press, 0 for the release.
  EXPECT_EQ(fake->keysyms, (std::vector<std::pair<int, std::uint32_t>>{{0x61, 1}, {0x61, 0}}));
  EXPECT_EQ(fake->sessions_closed, 1);
  // Type 1 is the keyboard alone; no pointer is asked for.
  EXPECT_EQ(fake->select_options.value(QStringLiteral("types")).toUInt(), 1u);
}

TEST_F(RemoteDesktopPortalTest, RestoreTokenIsOfferedAndTheNewOneKept) {
  tokens.token = QStringLiteral("old-token");
  fake->next_restore_token = QStringLiteral("new-token");
  ASSERT_TRUE(portal.Open());
  EXPECT_EQ(fake->select_options.value(QStringLiteral("restore_token")).toString(),
            QStringLiteral("old-token"));
  // Mode 2 asks for a permission that lasts until it is revoked.
  EXPECT_EQ(fake->select_options.value(QStringLiteral("persist_mode")).toUInt(), 2u);
  EXPECT_EQ(tokens.token, QStringLiteral("new-token"));
}

TEST_F(RemoteDesktopPortalTest, VersionOneGetsNoTokenAndNoPersistMode) {
  fake->version = 1;
  tokens.token = QStringLiteral("kept");
  ASSERT_TRUE(portal.Open());
  EXPECT_FALSE(fake->select_options.contains(QStringLiteral("restore_token")));
  EXPECT_FALSE(fake->select_options.contains(QStringLiteral("persist_mode")));
  // The stored token must survive a portal that cannot use it, so that a later version can still
  // be offered it.
  EXPECT_EQ(tokens.token, QStringLiteral("kept"));
}

TEST_F(RemoteDesktopPortalTest, RefusedConsentFailsWithAMessageAndClosesTheSession) {
  struct Case {
    std::uint32_t response;
    const char* says;
  };
  // The same portal object is opened twice, so the second case also shows that a refusal leaves it
  // usable.
  for (const Case& c : {Case{1, "refused or its dialog closed"}, Case{2, "refused"}}) {
    fake->start_response = c.response;
    EXPECT_FALSE(portal.Open());
    EXPECT_TRUE(portal.FailureReason().contains(QLatin1String(c.says)))
        << portal.FailureReason().toStdString();
    EXPECT_FALSE(portal.IsOpen());
    EXPECT_FALSE(portal.NotifyKeysym(0x61, true));
  }
  // One close for each of the two refused openings: a session exists before Start is answered and
  // must not be left behind.
  EXPECT_EQ(fake->sessions_closed, 2);
  EXPECT_TRUE(fake->keysyms.empty());
}

// The session ends before the answer comes: the refusal is still what the message tells.
TEST_F(RemoteDesktopPortalTest, RefusalAfterTheSessionClosedSaysItWasRefused) {
  fake->start_response = 1;
  fake->close_before_refusal = true;
  EXPECT_FALSE(portal.Open());
  EXPECT_TRUE(portal.FailureReason().contains(QLatin1String("refused or its dialog closed")))
      << portal.FailureReason().toStdString();
  EXPECT_FALSE(portal.IsOpen());
}

TEST_F(RemoteDesktopPortalTest, NoKeyboardGrantedFails) {
  // The devices are a bit mask: 2 is the pointer, and 2 & 1 is 0, so consent is given but without
  // the keyboard.
  fake->devices = 2;
  EXPECT_FALSE(portal.Open());
  EXPECT_TRUE(portal.FailureReason().contains(QLatin1String("no keyboard")));
}

TEST_F(RemoteDesktopPortalTest, PortalThatGoesAwayDuringStartFails) {
  fake->vanish_on_start = true;
  EXPECT_FALSE(portal.Open());
  // The reason differs from the "in time" of an unanswered dialog, so a lost portal is not taken
  // for a slow user.
  EXPECT_TRUE(portal.FailureReason().contains(QLatin1String("does not answer")));
  EXPECT_FALSE(portal.IsOpen());
}

TEST_F(RemoteDesktopPortalTest, UnansweredStartTimesOutAndWithdrawsTheRequest) {
  // A second client on the same connection keeps the wait for consent to 200 ms; the fixture's own
  // portal stays unopened, so the counts below are this one's.
  RemoteDesktopPortal impatient(client, tokens, {.call = 5s, .consent = 200ms});
  fake->silent_on_start = true;
  EXPECT_FALSE(impatient.Open());
  EXPECT_TRUE(impatient.FailureReason().contains(QLatin1String("in time")));
  // The withdrawal is sent without waiting; the session close that follows waits, so the
  // withdrawal has arrived before it.
  EXPECT_EQ(fake->requests_closed, 1);
  EXPECT_EQ(fake->sessions_closed, 1);
}

TEST_F(RemoteDesktopPortalTest, NoPortalOnTheBusFails) {
  // The thread must have ended before the fake that lives on it is destroyed from here. The
  // fixture's destructor stops it again, which does nothing on a finished thread.
  StopFake();
  fake.reset();
  EXPECT_FALSE(portal.Open());
  EXPECT_TRUE(portal.FailureReason().contains(QLatin1String("does not answer")));
}

TEST_F(RemoteDesktopPortalTest, SessionClosedByThePortalIsNoLongerOpen) {
  ASSERT_TRUE(portal.Open());
  fake->CloseSessionFromPortal();
  // The signal arrives through the event loop.
  while (portal.IsOpen()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_FALSE(portal.NotifyKeysym(0x61, true));
  EXPECT_TRUE(fake->keysyms.empty());
}

TEST(RestoreTokenFileTest, KeepsTheTokenForItsOwnerOnly) {
  QTemporaryDir home;
  // The skeda directory does not exist yet in the fresh temporary one, so Save() has to create it.
  const QString path = home.path() + QStringLiteral("/skeda/remote-desktop-token");
  RestoreTokenFile file(path);
  EXPECT_EQ(file.Load(), QString());
  file.Save(QStringLiteral("secret"));
  // A second object reads the token, which shows that it comes from the file and not from memory.
  EXPECT_EQ(RestoreTokenFile(path).Load(), QStringLiteral("secret"));
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther;
  EXPECT_FALSE(QFile::permissions(path) & others);
  // Saving an empty token removes the file instead of leaving an empty one.
  file.Save(QString());
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace skeda

// The application object has to exist before the tests run, since they process Qt events, and it
// has to outlive them.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
