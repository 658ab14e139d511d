// Fakes of the desktop's window activation, typing and sleeping.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "base/keys.h"
#include "base/waiting.h"
#include "platform/keystrokes.h"

namespace skeda {

// Activates any non-empty title, unless the desktop is said to refuse.
class FakeActivator final : public WindowActivator {
 public:
  bool Activate(TextView title) override {
    titles.emplace_back(title);
    return !title.empty() && refusal.empty();
  }
  Text FailureReason() const override { return refusal; }
  void EndSend() override {}
  std::vector<Text> titles;
  Text refusal;  // why the desktop lets no key through
};

// Records each line's keys; during runs calls while_typing, as the desktop would process events.
class FakeKeys final : public KeyExecutor {
 public:
  Text Untypable(const std::vector<std::vector<KeyAction>>&) override { return {}; }
  bool Type(const std::vector<KeyAction>& actions) override {
    lines.push_back(DescribeKeyActions(actions));
    if (while_typing) while_typing();
    return cut_reason.empty();
  }
  Text FailureReason() const override { return cut_reason; }
  std::vector<std::string> lines;
  Text cut_reason;  // why every line is cut short; none when empty
  std::function<void()> while_typing;
};

class NoSleep final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds) override {}
};

}  // namespace skeda
