/*
 * Decides from two environment variables whether typing goes through the desktop portal, and if so
 * builds the objects that do it. The desktop found picks the window adapter and the pace. Window
 * adapter, token file and portal are then handed by reference to the objects that use them, all
 * owned by one SessionPortal.
 */
#include "platform/portal/session_portal.h"

#include <QDBusConnection>
#include <cstdlib>

#include "platform/portal/gnome_shell_windows.h"
#include "platform/portal/kwin_windows.h"
#include "platform/portal/wayland_keymap.h"

namespace skeda {

PortalDesktopKind PortalDesktopOf(std::string_view current_desktop, bool wayland) {
  if (!wayland) return PortalDesktopKind::kNone;
  // The first known entry wins, compared exactly: "ubuntu:GNOME" drops "ubuntu:" in the first pass
  // and matches in the second. For a last entry colon is npos, so substr takes all that is left.
  while (!current_desktop.empty()) {
    const std::size_t colon = current_desktop.find(':');
    const std::string_view name = current_desktop.substr(0, colon);
    if (name == "GNOME") return PortalDesktopKind::kGnome;
    if (name == "KDE") return PortalDesktopKind::kKde;
    if (colon == std::string_view::npos) break;
    current_desktop.remove_prefix(colon + 1);
  }
  return PortalDesktopKind::kNone;
}

PortalPace PaceOf(PortalDesktopKind kind) {
  if (kind == PortalDesktopKind::kNone) return {};
  // GNOME drops the first keys of a session that does not begin so, and Plasma 6.3 lost the first
  // key after its consent dialog in most sends without the pause.
  return {.session_start = std::chrono::milliseconds(100)};
}

// The function holds only a reference, so windows must outlive it. The layout group is asked for
// at each call, not once here.
std::function<std::optional<ActiveKeymap>()> KeymapOf(DesktopWindows& windows) {
  return [&windows] { return ReadActiveKeymap(windows.LayoutGroup()); };
}

std::unique_ptr<SessionPortal> MakeSessionPortal() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const PortalDesktopKind kind =
      PortalDesktopOf(desktop ? desktop : "", display != nullptr && *display != '\0');
  if (kind == PortalDesktopKind::kNone) return nullptr;
  auto session = std::make_unique<SessionPortal>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (kind == PortalDesktopKind::kGnome) {
    session->windows = std::make_unique<GnomeShellWindows>(bus);
  } else {
    session->windows = std::make_unique<KWinWindows>(bus);
  }
  // The portal refers to tokens inside the heap object, whose address stays the same when the
  // pointer is returned.
  session->portal =
      std::make_unique<RemoteDesktopPortal>(bus, session->tokens, RemoteDesktopPortal::Timeouts{});
  session->backend = std::make_unique<PortalBackend>(*session->windows, *session->portal,
                                                     KeymapOf(*session->windows), PaceOf(kind));
  return session;
}

}  // namespace skeda
