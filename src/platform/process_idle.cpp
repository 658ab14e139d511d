#include "platform/process_idle.h"

#include <time.h>

#include <thread>

namespace skeda {

namespace {

using Clock = std::chrono::steady_clock;

// Looks once a millisecond: short enough next to the quiet time, long enough for the check
// itself not to count.
constexpr std::chrono::milliseconds kStep(1);

bool ProcessorTime(clockid_t clock, std::chrono::nanoseconds* time) {
  timespec now{};
  if (clock_gettime(clock, &now) != 0) return false;
  *time = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
  return true;
}

}  // namespace

bool WaitUntilProcessIdle(int pid, std::chrono::milliseconds quiet,
                          std::chrono::milliseconds limit) {
  clockid_t clock{};
  std::chrono::nanoseconds used{};
  if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || !ProcessorTime(clock, &used)) {
    return false;
  }
  const Clock::time_point deadline = Clock::now() + limit;
  Clock::time_point quiet_since = Clock::now();
  std::chrono::nanoseconds used_since = used;
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(kStep);
    if (!ProcessorTime(clock, &used)) return false;
    const Clock::time_point now = Clock::now();
    if ((used - used_since) * 10 > now - quiet_since) {
      // Busy: the quiet time starts anew.
      quiet_since = now;
      used_since = used;
    } else if (now - quiet_since >= quiet) {
      return true;
    }
  }
  return false;
}

}  // namespace skeda
