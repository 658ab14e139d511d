#include "window/qt_dialogs.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

#include "window/qt_strings.h"
#include "window/text_box_set.h"

namespace skeda {

namespace {

// The narrowest message box, in average characters of its font.
constexpr int kMinimumCharacters = 36;

}  // namespace

void QtMessageBox::Show(const Text& message) {
  // The dialog runs its own event loop, so the boxes must show their text first.
  boxes_.RefreshAll();
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Skeda"), ToQString(message), QMessageBox::Ok,
                  parent_);
  box.setObjectName(QStringLiteral("MsgBox"));
  // A box as small as a short text cuts the title in the window manager's bar.
  const QFontMetrics metrics = box.fontMetrics();
  const int width =
      std::max(metrics.horizontalAdvance(box.windowTitle()) + 20 * metrics.averageCharWidth(),
               kMinimumCharacters * metrics.averageCharWidth());
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid != nullptr) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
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
