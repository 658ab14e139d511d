/*
 * Supplies the GNOME side of the functions portal_desktop.h declares, so that the shared typing
 * tests run unchanged on this desktop. Window lists and the active layout come from the shell, and
 * both waits poll them until they show the expected state.
 */
#include <gtest/gtest.h>

#include <QDBusMessage>

#include "consent_answer.h"
#include "platform/portal/gnome_shell_windows.h"
#include "portal_desktop.h"
#include "shell_state.h"

namespace skeda {

std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus) {
  return std::make_unique<GnomeShellWindows>(bus);
}

PortalDesktopKind SessionDesktopKind() {
  return PortalDesktopKind::kGnome;
}

void PrepareSession(DesktopUnderTest& desktop) {
  // A failure is recorded, but the test goes on.
  EXPECT_TRUE(LeaveOverview(desktop.bus));
}

bool AwaitShown(DesktopUnderTest& desktop, const std::string& title) {
  return WaitUntil([&] {
    // Being listed is not enough: the window must head the list.
    const auto windows = desktop.windows->List();
    return !windows.empty() && windows.front().title == FromUtf8(title);
  });
}

// The shell's own switch, through the tests' probe (tests/gnome/focus-probe).
bool SwitchLayout(DesktopUnderTest& desktop, unsigned index) {
  const QString probe = QStringLiteral("org.skeda.tests.FocusProbe");
  QDBusMessage call =
      QDBusMessage::createMethodCall(probe, QStringLiteral("/org/skeda/tests/FocusProbe"), probe,
                                     QStringLiteral("SwitchInputSource"));
  call << index;
  // A reply only shows that the call was answered; the layout counts as switched once LayoutGroup
  // reports the index.
  if (desktop.bus.call(call).type() != QDBusMessage::ReplyMessage) return false;
  return WaitUntil([&] { return desktop.windows->LayoutGroup() == index; });
}

std::unique_ptr<Process> AllowNextSession() {
  return AnswerConsent(Consent::kAllow);
}

}  // namespace skeda
