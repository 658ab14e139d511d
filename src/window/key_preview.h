// Key presses of the window: the window's handler sees every key before the focused
// control and never swallows it; then the control's own handler may suppress it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace skeda {

// One key press with its virtual-key code, shift state and typed text.
struct KeyPress {
  std::int16_t key_code = 0;
  std::int16_t shift = 0;
  QString text;
};

class KeyPreview final : public QObject {
 public:
  // The window's key-down handler.
  using WindowHandler = std::function<void(const KeyPress& key)>;
  // A control's handler; true when the key is suppressed.
  using ControlHandler = std::function<bool(QWidget* control, const KeyPress& key)>;
  // Whether a control takes the key before shortcuts and access keys see it.
  using Claim = std::function<bool(QWidget* control, const KeyPress& key)>;

  // Watches every key that reaches a control of the window.
  KeyPreview(QWidget* window, WindowHandler window_handler, ControlHandler control_handler,
             Claim claim);
  ~KeyPreview() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  WindowHandler window_handler_;
  ControlHandler control_handler_;
  Claim claim_;
};

}  // namespace skeda
