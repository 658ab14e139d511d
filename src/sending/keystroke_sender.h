// Types generated text into the target window line by line, with pause lines and cancel.
#pragma once

#include "definitions/macro_definition.h"
#include "platform/keystrokes.h"
#include "platform/text.h"
#include "platform/waiting.h"

namespace skeda {

class KeystrokeSender {
 public:
  // The target title is read from the definition anew for every key line.
  KeystrokeSender(const MacroDefinition& definition, WindowActivator& activator, KeyExecutor& keys,
                  Sleeper& sleeper, EventPump& events);
  KeystrokeSender(const KeystrokeSender&) = delete;
  KeystrokeSender& operator=(const KeystrokeSender&) = delete;

  // Types the lines of the text (CR LF between them) into the target window; pauses on
  // "@wait<ms>@" lines. False when a key line found no window or a cancel was requested.
  bool SendToApplication(Text text);

  // The GotFocus handler of the cancel button Command9: asks the running send to stop.
  void Command9GotFocus() { cancel_requested_ = true; }

  // The cancel flag; set by Command9, cleared at the end of every send.
  bool CancelRequested() const { return cancel_requested_; }

  // True while a send runs; events processed inside it may start other commands.
  bool Sending() const { return depth_ > 0; }

 private:
  enum class LineResult { kDone, kActivationFailed };

  // pause_ms is the length of the last pause line of the running send.
  LineResult HandleLine(TextView line, int& pause_ms);
  void Pause(TextView line, int& pause_ms);

  const MacroDefinition& definition_;
  WindowActivator& activator_;
  KeyExecutor& keys_;
  Sleeper& sleeper_;
  EventPump& events_;
  bool cancel_requested_ = false;
  int depth_ = 0;  // sends running, a nested one included
};

}  // namespace skeda
