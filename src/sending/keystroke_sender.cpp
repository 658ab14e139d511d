#include "sending/keystroke_sender.h"

#include <chrono>
#include <optional>

#include "base/keys.h"

namespace skeda {
namespace {

constexpr TextView kLineBreak = u"\r\n";
constexpr TextView kPausePrefix = u"@wait";
constexpr int kDefaultPauseMs = 100;
constexpr int kMaxPauseMs = 10000;

bool IsPauseLine(TextView line) {
  return line.starts_with(kPausePrefix) && line.ends_with(u'@');
}

// Cuts the next line off the front of the text.
TextView NextLine(TextView& rest) {
  std::size_t line_break = rest.find(kLineBreak);
  TextView line = rest.substr(0, line_break);
  rest = line_break == TextView::npos ? TextView{} : rest.substr(line_break + kLineBreak.size());
  return line;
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
  failure_.clear();
  bool result = true;
  bool checked = false;
  int pause_ms = 0;
  TextView rest = text;
  while (true) {
    TextView line = NextLine(rest);
    LineResult handled =
        line.empty() ? LineResult::kDone : HandleLine(line, rest, pause_ms, checked);
    if (handled == LineResult::kActivationFailed) failure_ = activator_.FailureReason();
    if (handled != LineResult::kDone) {
      result = false;
      break;
    }
    if (rest.empty() || cancel_requested_) break;
  }
  if (cancel_requested_) result = false;
  cancel_requested_ = false;
  // The target found for this send is looked up anew by the next one.
  if (depth_ == 1) activator_.EndSend();
  events_.ProcessEvents();
  --depth_;
  return result;
}

KeystrokeSender::LineResult KeystrokeSender::HandleLine(TextView line, TextView rest, int& pause_ms,
                                                        bool& checked) {
  if (IsPauseLine(line)) {
    Pause(line, pause_ms);
    return LineResult::kDone;
  }
  if (!activator_.Activate(definition_.target_application)) return LineResult::kActivationFailed;
  if (!checked) {
    checked = true;
    failure_ = CheckTypable(line, rest);
    if (!failure_.empty()) return LineResult::kUntypable;
  }
  // A line that is no valid notation is skipped without a message.
  KeyLine keys = ParseKeyLine(line);
  if (!keys.valid() || keys_.Type(keys.actions)) return LineResult::kDone;
  // A line typed in part is no success: the keys after it would land out of place.
  failure_ = keys_.FailureReason();
  if (failure_.empty()) failure_ = u"A line could not be typed whole, so the send stopped there.";
  return LineResult::kCutShort;
}

Text KeystrokeSender::CheckTypable(TextView line, TextView rest) {
  // A desktop that drops characters it cannot type would garble the text: nothing is typed then.
  std::vector<std::vector<KeyAction>> lines;
  for (; !line.empty() || !rest.empty(); line = NextLine(rest)) {
    if (line.empty() || IsPauseLine(line)) continue;
    KeyLine keys = ParseKeyLine(line);
    if (keys.valid()) lines.push_back(std::move(keys.actions));
  }
  return keys_.Untypable(lines);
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
