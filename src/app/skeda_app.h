// The Skeda program: the real desktop services around the window, and the event loop.
#pragma once

#include <functional>

class QWidget;

namespace skeda {

// Shows the window and runs until it is closed; shown is called with the window before it
// is first shown.
int RunSkeda(int argc, char** argv, const std::function<void(QWidget&)>& shown = {});

}  // namespace skeda
