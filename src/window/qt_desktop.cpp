/*
 * Thin Qt calls behind the core's interfaces for waiting, focus, opening a file and pending
 * events; the widgets and boxes they use are not owned and must outlive them.
 */
#include "window/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QWidget>

#include "window/text_box_set.h"

namespace skeda {

void QtBusyIndicator::Show() {
  // Qt stacks override cursors, so every Show needs its own Hide to bring the old pointer back.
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

FileStatus QtLauncher::OpenInEditor(const std::string& path) {
  // A file URL, never a command line: the path reaches no shell.
  const QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
  if (QDesktopServices::openUrl(url)) return std::nullopt;
  return FileError{"no program to open it was found"};
}

void QtEventPump::ProcessEvents() {
  boxes_.RefreshAll();
  QCoreApplication::processEvents();
}

}  // namespace skeda
