// The modal boxes through which the system speaks to the user.
#pragma once

#include "base/text.h"

namespace skeda {

// A message with an OK button only, titled "Skeda".
class MessageBox {
 public:
  MessageBox() = default;
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;
  virtual ~MessageBox() = default;
  // Shows the message and returns when it is closed.
  virtual void Show(const Text& message) = 0;
};

// A one-line prompt with OK and Cancel.
class InputBox {
 public:
  InputBox() = default;
  InputBox(const InputBox&) = delete;
  InputBox& operator=(const InputBox&) = delete;
  virtual ~InputBox() = default;
  // The text typed, or an empty text on Cancel.
  virtual Text Ask(const Text& prompt, const Text& title, const Text& default_answer) = 0;
};

}  // namespace skeda
