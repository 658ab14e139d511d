// Sending keys through whichever back end owns the target window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keystroke_backend.h"
#include "platform/keystrokes.h"

namespace skeda {

// Looks a title up among the windows of every back end: a window titled exactly so first, the
// back ends in their order, else the first whose title begins so. A title that matches nothing
// has no reason beyond that, unless the back end of the session's own windows, the first,
// could not be asked: the window meant may be one only it reaches. Within one send the window
// found stays the target while it exists and the title asked for stays the same, so a target
// that retitles itself (an editor marking a modified document) keeps receiving the keys.
class KeystrokeRouter final : public WindowActivator, public KeyExecutor {
 public:
  // The back ends, preferred first; they outlive the router.
  explicit KeystrokeRouter(std::vector<KeystrokeBackend*> backends)
      : backends_(std::move(backends)) {}

  bool Activate(TextView title) override;
  // Why the last Activate or Type failed; the same for both interfaces.
  Text FailureReason() const override { return failure_; }
  void EndSend() override;
  Text Untypable(const std::vector<std::vector<KeyAction>>& lines) override;
  bool Type(const std::vector<KeyAction>& actions) override;

 private:
  struct Target {
    KeystrokeBackend* backend = nullptr;
    std::uint64_t id = 0;
    Text title;         // the title it was looked up by
    Text window_title;  // the title it had then
  };

  // The window the title names, or why none can be named.
  std::optional<Target> Find(TextView title);

  std::vector<KeystrokeBackend*> backends_;
  std::optional<Target> target_;        // the window of the running send
  KeystrokeBackend* typist_ = nullptr;  // the back end that activated last
  Text failure_;
};

}  // namespace skeda
