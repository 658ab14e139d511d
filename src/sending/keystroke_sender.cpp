#include "sending/keystroke_sender.h"

#include <chrono>
#include <optional>

#include "platform/keys.h"

namespace skeda {
namespace {

constexpr TextView kLineBreak = u"\r\n";
constexpr TextView kPausePrefix = u"@wait";
constexpr int kDefaultPauseMs = 100;
constexpr int kMaxPauseMs = 10000;

bool IsPauseLine(TextView line) {
  return line.starts_with(kPausePrefix) && line.ends_with(u'@');
}

}  // namespace

KeystrokeSender::KeystrokeSender(const MacroDefinition& definition, WindowActivator& activator,
                                 KeyExecutor& keys, Sleeper& sleeper, EventPump& events)
    : definition_(definition),
      activator_(activator),
      keys_(keys),
      sleeper_(sleeper),
      events_(events) {}

bool KeystrokeSender::SendToApplication(Text text) {
  ++depth_;
  bool result = true;
  int pause_ms = 0;
  TextView rest = text;
  while (true) {
    std::size_t line_break = rest.find(kLineBreak);
    TextView line = rest.substr(0, line_break);
    rest = line_break == TextView::npos ? TextView{} : rest.substr(line_break + kLineBreak.size());
    if (!line.empty() && HandleLine(line, pause_ms) == LineResult::kActivationFailed) {
      result = false;
      break;
    }
    if (rest.empty() || cancel_requested_) break;
  }
  if (cancel_requested_) result = false;
  cancel_requested_ = false;
  events_.ProcessEvents();
  --depth_;
  return result;
}

KeystrokeSender::LineResult KeystrokeSender::HandleLine(TextView line, int& pause_ms) {
  if (IsPauseLine(line)) {
    Pause(line, pause_ms);
    return LineResult::kDone;
  }
  if (!activator_.Activate(definition_.target_application)) return LineResult::kActivationFailed;
  // A line that is no valid notation is skipped without a message.
  KeyLine keys = ParseKeyLine(line);
  if (keys.valid()) keys_.Type(keys.actions);
  return LineResult::kDone;
}

void KeystrokeSender::Pause(TextView line, int& pause_ms) {
  TextView rest = line.substr(kPausePrefix.size());
  if (rest.size() < 2) {
    pause_ms = kDefaultPauseMs;
  } else if (std::optional<std::int16_t> ms = ConvertToInt16(rest.substr(0, rest.size() - 1))) {
    pause_ms = *ms;
  }
  if (pause_ms > kMaxPauseMs) pause_ms = kMaxPauseMs;
  events_.ProcessEvents();
  // Nothing bounds a negative pause length from below: it pauses 0 ms.
  sleeper_.Sleep(std::chrono::milliseconds(pause_ms > 0 ? pause_ms : 0));
  events_.ProcessEvents();
}

}  // namespace skeda
