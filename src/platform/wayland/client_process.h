// The process of another program of this compositor, where the compositor does not tell it.
#pragma once

#include <string_view>

namespace skeda {

// The one process of this user on this machine that runs the executable and reaches the same
// compositor as this one (its WAYLAND_DISPLAY, in its runtime folder, leads to the same socket);
// 0 when there is none, or more than one.
int LocalClientProcess(std::string_view executable);

}  // namespace skeda
