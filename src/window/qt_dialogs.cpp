#include "window/qt_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

#include "window/qt_strings.h"
#include "window/text_box_set.h"

namespace skeda {

void QtMessageBox::Show(const Text& message) {
  // The dialog runs its own event loop, so the boxes must show their text first.
  boxes_.RefreshAll();
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Skeda"), ToQString(message), QMessageBox::Ok,
                  parent_);
  box.setObjectName(QStringLiteral("MsgBox"));
  box.exec();
}

Text QtInputBox::Ask(const Text& prompt, const Text& title, const Text& default_answer) {
  boxes_.RefreshAll();
  QInputDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("InputBox"));
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(default_answer));
  if (dialog.exec() != QDialog::Accepted) return {};
  return ToText(dialog.textValue());
}

}  // namespace skeda
