#include "window/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "window/text_box_set.h"

namespace skeda {
namespace {

// The message box as it stands while it is open, then closed with its OK button.
QSize OpenMessageSize(const Text& message) {
  QWidget parent;
  parent.show();
  TextBoxSet boxes;
  QtMessageBox messages(&parent, boxes);
  QSize size;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    size = box->size();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Skeda"));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text(),
              QString::fromStdU16String(message));
    box->button(QMessageBox::Ok)->click();
  });
  messages.Show(message);
  return size;
}

TEST(QtMessageBox, IsWideEnoughForItsTitleBarAndItsText) {
  const QFontMetrics metrics(QApplication::font());
  const QSize short_message = OpenMessageSize(u"can't send");
  // The title "Skeda" and room for the window manager's buttons beside it.
  EXPECT_GE(short_message.width(), 36 * metrics.averageCharWidth());
  const Text long_text(120, u'x');
  EXPECT_GE(OpenMessageSize(long_text).width(),
            metrics.horizontalAdvance(QString::fromStdU16String(long_text)));
}

}  // namespace
}  // namespace skeda
