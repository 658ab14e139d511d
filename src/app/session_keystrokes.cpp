#include "app/session_keystrokes.h"

#include <cstdlib>

#include "platform/wayland/wayland_backend.h"
#include "platform/x11/x11_backend.h"

namespace skeda {

SessionKeystrokes::SessionKeystrokes() {
  // In a Wayland session the compositor's protocols reach every window, XWayland's too, so they
  // come first; X11 serves X11 sessions and XWayland where the compositor lacks them. Without
  // WAYLAND_DISPLAY the session is X11 alone, as before.
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  if (wayland_display != nullptr && *wayland_display != '\0') {
    backends_.push_back(std::make_unique<WaylandBackend>());
  }
  backends_.push_back(std::make_unique<X11Backend>(display_));
  std::vector<KeystrokeBackend*> backends;
  for (const auto& backend : backends_) backends.push_back(backend.get());
  router_ = std::make_unique<KeystrokeRouter>(std::move(backends));
}

}  // namespace skeda
