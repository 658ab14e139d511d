/*
 * Suspends just the calling thread, possibly for longer than asked.
 */
#include "base/waiting.h"

#include <thread>

namespace skeda {

void ThreadSleeper::Sleep(std::chrono::milliseconds time) {
  std::this_thread::sleep_for(time);
}

}  // namespace skeda
