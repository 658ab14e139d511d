// The message and prompt boxes over Qt's dialogs.
#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace skeda {

class TextBoxSet;

// A message titled "Skeda" with an OK button only and no icon.
class QtMessageBox final : public MessageBox {
 public:
  QtMessageBox(QWidget* parent, TextBoxSet& boxes) : parent_(parent), boxes_(boxes) {}
  void Show(const Text& message) override;

 private:
  QWidget* parent_;
  TextBoxSet& boxes_;
};

// A one-line prompt; Cancel gives an empty text.
class QtInputBox final : public InputBox {
 public:
  QtInputBox(QWidget* parent, TextBoxSet& boxes) : parent_(parent), boxes_(boxes) {}
  Text Ask(const Text& prompt, const Text& title, const Text& default_answer) override;

 private:
  QWidget* parent_;
  TextBoxSet& boxes_;
};

}  // namespace skeda
