// Work the window's first paint waits for, done side by side. Qt's accessibility connects to
// the session bus at the window's first caption and waits for the connection (a bus started
// on demand takes milliseconds), and the style's first picture loads the image format plugins;
// both happen on a second thread while the main thread loads the window's fonts.
#pragma once

#include <thread>

namespace skeda {

class StartUpWarmUp {
 public:
  // Needs the QApplication; returns once the fonts are loaded.
  StartUpWarmUp();
  ~StartUpWarmUp();

  StartUpWarmUp(const StartUpWarmUp&) = delete;
  StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

 private:
  std::thread second_;
};

}  // namespace skeda
