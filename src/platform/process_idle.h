// Whether another program on this machine has caught up with what it was given: the processor
// time it uses stops growing.
#pragma once

#include <chrono>

namespace skeda {

// Waits until the process has used the processor for under a tenth of the time, for quiet in a
// row; false when it has not within limit, or when its processor clock cannot be read.
bool WaitUntilProcessIdle(int pid, std::chrono::milliseconds quiet,
                          std::chrono::milliseconds limit);

}  // namespace skeda
