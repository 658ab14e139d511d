/*
 * Drives the wait cursor with its cancel button, moves the focus and runs pending events.
 */
#include "window/qt_desktop.h"

#include <QApplication>
#include <QWidget>

#include "window/text_box_set.h"

namespace skeda {

void QtBusyIndicator::Show() {
  // Qt stacks override cursors, so each Show needs its own Hide.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cancel_button_->raise();
  cancel_button_->show();
}

void QtBusyIndicator::Hide() {
  cancel_button_->hide();
  QApplication::restoreOverrideCursor();
}

void QtFocus::MoveTo(FocusTarget target) {
  targets_[static_cast<std::size_t>(target)]->setFocus(Qt::OtherFocusReason);
}

void QtEventPump::ProcessEvents() {
  // Comes first because user edits are mapped onto the text assuming the widget is current.
  boxes_.RefreshAll();
  QCoreApplication::processEvents();
}

}  // namespace skeda
