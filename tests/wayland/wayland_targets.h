// Windows under a Wayland compositor that receive typing in tests and benchmarks.
#pragma once

#include <chrono>
#include <memory>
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

// A headless GNOME compositor (mutter) of its own, for the desktops that offer neither
// protocol; ended with this object.
class HeadlessMutter {
 public:
  HeadlessMutter();
  HeadlessMutter(const HeadlessMutter&) = delete;
  HeadlessMutter& operator=(const HeadlessMutter&) = delete;
  ~HeadlessMutter();
  // False when its socket did not appear.
  bool ok() const { return ok_; }
  const std::string& runtime_dir() const { return runtime_dir_; }
  const std::string& display() const { return display_; }

 private:
  std::string runtime_dir_;
  std::string display_ = "skeda-mutter";
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> process_;
  bool ok_ = false;
};

// Waits until the back end lists a window with the title; false on time-out.
bool WaitForToplevel(KeystrokeBackend& backend, const std::string& title,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Waits until the back end lists a window whose title begins with the text, as a document
// window's begins with its file name; false on time-out.
bool WaitForToplevelBeginning(KeystrokeBackend& backend, const std::string& beginning,
                              std::chrono::milliseconds timeout);

// Waits until sway has given the window with the title the focus, as it does to every window
// that opens; false on time-out. A window that takes the focus later would take it from a send.
bool WaitForSwayFocus(const std::string& title,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace skeda
