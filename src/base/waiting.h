// Waiting and the processing of pending window events.
#pragma once

#include <chrono>

namespace skeda {

class EventPump {
 public:
  EventPump() = default;
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;
  virtual ~EventPump() = default;
  // Processes the window events that are pending and returns.
  virtual void ProcessEvents() = 0;
};

class Sleeper {
 public:
  Sleeper() = default;
  Sleeper(const Sleeper&) = delete;
  Sleeper& operator=(const Sleeper&) = delete;
  virtual ~Sleeper() = default;
  // Blocks the thread for the time; no events are processed meanwhile.
  virtual void Sleep(std::chrono::milliseconds time) = 0;
};

// Sleeps for real.
class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds time) override;
};

}  // namespace skeda
