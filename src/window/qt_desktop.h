// The busy pointer with the cancel button, the keyboard focus and the processing of pending
// events, over Qt.
#pragma once

#include <array>

#include "base/waiting.h"
#include "platform/desktop.h"

class QWidget;

namespace skeda {

class TextBoxSet;

class QtBusyIndicator final : public BusyIndicator {
 public:
  explicit QtBusyIndicator(QWidget* cancel_button) : cancel_button_(cancel_button) {}
  void Show() override;
  void Hide() override;

 private:
  QWidget* cancel_button_;
};

class QtFocus final : public Focus {
 public:
  // The controls for the targets, in the order of FocusTarget.
  explicit QtFocus(std::array<QWidget*, 3> targets) : targets_(targets) {}
  void MoveTo(FocusTarget target) override;

 private:
  std::array<QWidget*, 3> targets_;
};

// Brings every box up to date, then processes the pending events.
class QtEventPump final : public EventPump {
 public:
  explicit QtEventPump(TextBoxSet& boxes) : boxes_(boxes) {}
  void ProcessEvents() override;

 private:
  TextBoxSet& boxes_;
};

}  // namespace skeda
