#include "app/session_keystrokes.h"

#include "platform/x11/x11_backend.h"

namespace skeda {

// The desktop portal where the session is GNOME or KDE Plasma under Wayland, then X11 for the
// XWayland windows, and for everything on an X session.
SessionKeystrokes::SessionKeystrokes() : portal_(MakeSessionPortal()) {
  std::vector<KeystrokeBackend*> backends;
  if (portal_) backends.push_back(portal_->backend.get());
  backends_.push_back(std::make_unique<X11Backend>(display_));
  for (const auto& backend : backends_) backends.push_back(backend.get());
  router_ = std::make_unique<KeystrokeRouter>(std::move(backends));
}

}  // namespace skeda
