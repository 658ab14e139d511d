// Windows of the session's Wayland display that tests type into, besides those of tests/x11: a Qt
// one without the input method, GTK ones and Firefox.
#pragma once

#include <string>

#include "targets.h"

namespace skeda {

// A Qt window with a plain text box that takes no text from the compositor's input method, as
// Qt 6.4's windows took none: its keys arrive as keys, in the layout the keyboard has.
class KeysOnlyQtTarget final : public TypingTarget {
 public:
  explicit KeysOnlyQtTarget(const std::string& title);
  std::string Received() override { return ReceivedOnSignal(); }
};

// A GTK 4 window with a text view (tests/desktop/gtk4_text_target.py).
class Gtk4Target final : public TypingTarget {
 public:
  explicit Gtk4Target(const std::string& title);
  std::string Received() override { return ReceivedOnSignal(); }
};

// gedit with an empty file of its own open, titled as gedit titles it; what arrived is what it
// has saved there (the typing ends with Ctrl+S).
class GeditTarget final : public TypingTarget {
 public:
  // The stem starts the file's name.
  explicit GeditTarget(const std::string& stem);
  std::string Received() override { return ReadReceived(); }

 private:
  GeditTarget(const std::string& path, int);
};

// A focused textarea on a local page in Firefox on Wayland (tests/x11/app_target.py serves it),
// in a profile of its own that asks nothing at a first start; its value is posted back at every
// change.
class FirefoxTarget final : public TypingTarget {
 public:
  explicit FirefoxTarget(const std::string& title);
  // Ends Firefox and removes its folder and profile.
  ~FirefoxTarget() override;
  std::string Received() override { return ReadReceived(); }

 private:
  FirefoxTarget(const std::string& title, const std::string& folder);
  std::string folder_;
};

}  // namespace skeda
