// What skeda answers on its command line without opening a window: --help and --version.
#pragma once

#include <optional>

namespace skeda {

// Prints the usage or the version to standard output when the arguments ask for one, and gives
// the exit status; nothing when the window is to open. Other arguments are Qt's.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace skeda
