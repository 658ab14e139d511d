// Windows under a Wayland compositor that receive typing in tests and benchmarks.
#pragma once

#include <chrono>
#include <string>

#include "platform/keystroke_backend.h"
#include "targets.h"

namespace skeda {

// foot running `cat` into a file, its terminal without line editing.
class FootTarget final : public TypingTarget {
 public:
  explicit FootTarget(const std::string& title);
  std::string Received() override;
};

// The Qt text window on Qt's wayland platform.
class QtWaylandTarget final : public TypingTarget {
 public:
  explicit QtWaylandTarget(const std::string& title);
  std::string Received() override;
};

// A GTK window with a text view, on GTK's Wayland back end, under Debian's Python, which has
// the GTK bindings.
class GtkTarget final : public TypingTarget {
 public:
  explicit GtkTarget(const std::string& title);
  std::string Received() override;
};

// Waits until the back end lists a window with the title; false on time-out.
bool WaitForToplevel(KeystrokeBackend& backend, const std::string& title,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Waits until sway has given the window with the title the focus, as it does to every window
// that opens; false on time-out. A window that takes the focus later would take it from a send.
bool WaitForSwayFocus(const std::string& title,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace skeda
