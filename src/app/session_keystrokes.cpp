#include "app/session_keystrokes.h"

#include <cstdlib>

#include "platform/wayland/wayland_backend.h"
#include "platform/x11/x11_backend.h"

namespace skeda {

// On GNOME and KDE Plasma under Wayland the desktop portal types into the Wayland windows;
// in another Wayland session the compositor's protocols reach every window, XWayland's too.
// Either comes first; X11 serves X11 sessions and the XWayland windows the others do not reach.
// Without WAYLAND_DISPLAY the session is X11 alone.
SessionKeystrokes::SessionKeystrokes() : portal_(MakeSessionPortal()) {
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  if (!portal_ && wayland_display != nullptr && *wayland_display != '\0') {
    backends_.push_back(std::make_unique<WaylandBackend>());
  }
  backends_.push_back(std::make_unique<X11Backend>(display_));
  std::vector<KeystrokeBackend*> backends;
  if (portal_) backends.push_back(portal_->backend.get());
  for (const auto& backend : backends_) backends.push_back(backend.get());
  router_ = std::make_unique<KeystrokeRouter>(std::move(backends));
}

}  // namespace skeda
