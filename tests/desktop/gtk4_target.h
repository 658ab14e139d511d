// A GTK 4 window with a text view (tests/desktop/gtk4_text_target.py), on the session's Wayland
// display.
#pragma once

#include <string>

#include "targets.h"

namespace skeda {

class Gtk4Target final : public TypingTarget {
 public:
  explicit Gtk4Target(const std::string& title);
  std::string Received() override { return ReceivedOnSignal(); }
};

}  // namespace skeda
