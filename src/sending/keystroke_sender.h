// Types generated text into the target window line by line, with pause lines and cancel.
#pragma once

#include "base/text.h"
#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "platform/keystrokes.h"

namespace skeda {

class KeystrokeSender {
 public:
  // The target title is read from the definition anew for every key line.
  KeystrokeSender(const MacroDefinition& definition, WindowActivator& activator, KeyExecutor& keys,
                  Sleeper& sleeper, EventPump& events);
  KeystrokeSender(const KeystrokeSender&) = delete;
  KeystrokeSender& operator=(const KeystrokeSender&) = delete;

  // Types the lines of the text (CR LF between them) into the target window; pauses on
  // "@wait<ms>@" lines. False when a key line found no window or could not be typed whole
  // (the send stops there), or a cancel was requested.
  bool SendToApplication(Text text);

  // The GotFocus handler of the cancel button Command9: asks the running send to stop.
  void Command9GotFocus() { cancel_requested_ = true; }

  // The cancel flag; set by Command9, cleared at the end of every send.
  bool CancelRequested() const { return cancel_requested_; }

  // True while a send runs; events processed inside it may start other commands.
  bool Sending() const { return depth_ > 0; }

  // Why the last send stopped, when more is known than that no window has the title: the
  // desktop cannot type into it, cannot type some of the characters, or a line was cut short.
  // Empty otherwise.
  const Text& FailureReason() const { return failure_; }

 private:
  enum class LineResult { kDone, kActivationFailed, kUntypable, kCutShort };

  // pause_ms is the length of the last pause line of the running send; rest is the text after
  // the line, which the first key line of the send has checked before anything is typed.
  LineResult HandleLine(TextView line, TextView rest, int& pause_ms, bool& checked);
  // The message when the desktop would drop characters of the key lines; empty when it would not.
  Text CheckTypable(TextView line, TextView rest);
  void Pause(TextView line, int& pause_ms);

  const MacroDefinition& definition_;
  WindowActivator& activator_;
  KeyExecutor& keys_;
  Sleeper& sleeper_;
  EventPump& events_;
  Text failure_;
  bool cancel_requested_ = false;
  int depth_ = 0;  // sends running, a nested one included
};

}  // namespace skeda
