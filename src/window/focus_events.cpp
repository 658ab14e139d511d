/*
 * Watches one widget's focus events and calls the matching handler, unless the reason is window
 * activation or a popup; as a child of the widget, the filter is deleted with it.
 */
#include "window/focus_events.h"

#include <QFocusEvent>
#include <QWidget>

namespace skeda {

namespace {

bool MovesWithinTheWindow(const QFocusEvent* event) {
  return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

FocusEvents::FocusEvents(QWidget* widget, Handler got, Handler lost)
    : QObject(widget), got_(std::move(got)), lost_(std::move(lost)) {
  widget->installEventFilter(this);
}

bool FocusEvents::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const auto* focus = static_cast<QFocusEvent*>(event);
    const Handler& handler = event->type() == QEvent::FocusIn ? got_ : lost_;
    if (handler && MovesWithinTheWindow(focus)) handler();
  }
  // False passes the event on, so the widget still handles it.
  return false;
}

}  // namespace skeda
