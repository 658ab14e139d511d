// The start of Qt's application object without a display to open the window on: one line on
// standard error and exit status 1, instead of Qt's messages and an abort.
#pragma once

namespace skeda {

// Holds back Qt's messages while its application object starts; a fatal one ends the program
// with the line. Messages of a start that succeeds are passed on as they came.
class DisplayGuard {
 public:
  DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
  // The application object has started: Qt's messages take their usual way again.
  ~DisplayGuard();
};

}  // namespace skeda
