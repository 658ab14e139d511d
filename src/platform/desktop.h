// Small desktop services: the busy indicator, the keyboard focus and the text editor.
#pragma once

#include <string>

#include "base/files.h"

namespace skeda {

// The hourglass pointer together with the cancel button shown over the output box.
class BusyIndicator {
 public:
  BusyIndicator() = default;
  BusyIndicator(const BusyIndicator&) = delete;
  BusyIndicator& operator=(const BusyIndicator&) = delete;
  virtual ~BusyIndicator() = default;
  // Busy pointer on and the cancel button shown.
  virtual void Show() = 0;
  // Cancel button hidden and the normal pointer back.
  virtual void Hide() = 0;
};

// Controls that the core sends the keyboard focus to.
enum class FocusTarget { kTargetApplication, kIterationTemplate, kOutputBox };

class Focus {
 public:
  Focus() = default;
  Focus(const Focus&) = delete;
  Focus& operator=(const Focus&) = delete;
  virtual ~Focus() = default;
  // Puts the keyboard focus into the control.
  virtual void MoveTo(FocusTarget target) = 0;
};

// Opens files in the user's programs.
class Launcher {
 public:
  Launcher() = default;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;
  virtual ~Launcher() = default;
  // Opens the file in the user's text editor without waiting; the reason when it cannot.
  virtual FileStatus OpenInEditor(const std::string& path) = 0;
};

}  // namespace skeda
