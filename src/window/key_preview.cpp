#include "window/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "window/qt_key_codes.h"

namespace skeda {

namespace {

KeyPress KeyPressOf(const QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  return {VirtualKeyCode(event->key(), keypad), ShiftState(event->modifiers()), event->text()};
}

}  // namespace

KeyPreview::KeyPreview(QWidget* window, WindowHandler window_handler,
                       ControlHandler control_handler, Claim claim)
    : QObject(window),
      window_(window),
      window_handler_(std::move(window_handler)),
      control_handler_(std::move(control_handler)),
      claim_(std::move(claim)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
  qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  auto* control = qobject_cast<QWidget*>(watched);
  // A key travels on to the parents when a control ignores it; only its first receiver counts.
  // That is the window's own focus widget, as Qt delivers it, not the application's: while a
  // prompt that a key opened closes, no window is active and the application has none, so the
  // key travelling on would reach the window as if pressed anew.
  if (control == nullptr || control->window() != window_) return false;
  QWidget* focus = window_->focusWidget();
  if (control != (focus != nullptr ? focus : window_)) return false;
  const KeyPress key = KeyPressOf(static_cast<QKeyEvent*>(event));
  if (type == QEvent::ShortcutOverride) {
    if (claim_(control, key)) event->accept();
    return false;
  }
  window_handler_(key);
  return control_handler_(control, key);
}

}  // namespace skeda
