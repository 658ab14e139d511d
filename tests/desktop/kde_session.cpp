#include "platform/portal/kwin_windows.h"
#include "portal_desktop.h"

namespace skeda {

std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus) {
  return std::make_unique<KWinWindows>(bus);
}

PortalDesktopKind SessionDesktopKind() {
  return PortalDesktopKind::kKde;
}

}  // namespace skeda
