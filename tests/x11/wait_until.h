// Waiting for a state in tests on a real X server: what the other programs do takes as long as
// the machine's load makes it, so a test polls for what it needs, within a generous bound.
#pragma once

#include <chrono>
#include <thread>

namespace skeda {

// Polls the condition until it holds or the time is up; true when it holds.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace skeda
