#include <QDBusMessage>

#include "platform/portal/kwin_windows.h"
#include "portal_desktop.h"
#include "wait_until.h"

namespace skeda {

std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus) {
  return std::make_unique<KWinWindows>(bus);
}

PortalDesktopKind SessionDesktopKind() {
  return PortalDesktopKind::kKde;
}

void PrepareSession(DesktopUnderTest&) {}

// KWin gives a window the focus as it maps it.
bool AwaitShown(DesktopUnderTest&, const std::string&) {
  return true;
}

// What the layout switch of Plasma's panel calls.
bool SwitchLayout(DesktopUnderTest& desktop, unsigned index) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.kde.keyboard"), QStringLiteral("/Layouts"),
      QStringLiteral("org.kde.KeyboardLayouts"), QStringLiteral("setLayout"));
  call << index;
  if (desktop.bus.call(call).type() != QDBusMessage::ReplyMessage) return false;
  return WaitUntil([&] { return desktop.windows->LayoutGroup() == index; });
}

// Plasma 5.27 asks nothing of a program that is not sandboxed.
std::unique_ptr<Process> AllowNextSession() {
  return nullptr;
}

}  // namespace skeda
