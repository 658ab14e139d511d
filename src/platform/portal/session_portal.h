// The portal back end of the desktop Skeda runs on, with everything it uses: chosen by the
// session's own description, on GNOME and KDE Plasma under Wayland only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/portal/desktop_windows.h"
#include "platform/portal/portal_backend.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/restore_token_file.h"

namespace skeda {

enum class PortalDesktopKind { kNone, kGnome, kKde };

// The desktop of a session from XDG_CURRENT_DESKTOP (a list split by ':') and whether it is a
// Wayland session.
PortalDesktopKind PortalDesktopOf(std::string_view current_desktop, bool wayland);

// The waits that keep typing on the desktop exact.
PortalPace PaceOf(PortalDesktopKind kind);

// Reads the compositor's keymap with the layout the desktop has active.
std::function<std::optional<ActiveKeymap>()> KeymapOf(DesktopWindows& windows);

struct SessionPortal {
  std::unique_ptr<DesktopWindows> windows;
  RestoreTokenFile tokens;
  std::unique_ptr<RemoteDesktopPortal> portal;
  std::unique_ptr<PortalBackend> backend;
};

// The back end for this process's session, or nothing where the portal is not the way to type.
std::unique_ptr<SessionPortal> MakeSessionPortal();

}  // namespace skeda
