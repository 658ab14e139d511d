// What the typing tests of every desktop share: scripted event processing and window titles of
// the running test's own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/waiting.h"

namespace skeda {

// Runs a handler at the n-th event processing, as the user would act during a pause.
class ScriptedEvents final : public EventPump {
 public:
  void ProcessEvents() override {
    if (++calls_ == handler_call_ && handler_) handler_();
  }
  void RunAt(int call, std::function<void()> handler) {
    handler_call_ = call;
    handler_ = std::move(handler);
  }

 private:
  int calls_ = 0;
  int handler_call_ = 0;
  std::function<void()> handler_;
};

// "Skeda KIND TEST", a title no other test's window has.
inline std::string UniqueTitle(const std::string& kind) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("Skeda ") + kind + " " + test->name();
}

}  // namespace skeda
