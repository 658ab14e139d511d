// Event processing with nothing to process, for a sender outside a window.
#pragma once

#include "base/waiting.h"

namespace skeda {

class NoEvents final : public EventPump {
 public:
  void ProcessEvents() override {}
};

}  // namespace skeda
