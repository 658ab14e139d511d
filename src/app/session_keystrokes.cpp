#include "app/session_keystrokes.h"

#include "platform/x11/x11_backend.h"

namespace skeda {

SessionKeystrokes::SessionKeystrokes() {
  backends_.push_back(std::make_unique<X11Backend>(display_));
  std::vector<KeystrokeBackend*> backends;
  for (const auto& backend : backends_) backends.push_back(backend.get());
  router_ = std::make_unique<KeystrokeRouter>(std::move(backends));
}

}  // namespace skeda
