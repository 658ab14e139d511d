#include "platform/portal/gnome_shell_windows.h"
#include "portal_desktop.h"

namespace skeda {

std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus) {
  return std::make_unique<GnomeShellWindows>(bus);
}

PortalDesktopKind SessionDesktopKind() {
  return PortalDesktopKind::kGnome;
}

}  // namespace skeda
