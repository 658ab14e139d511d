// The Skeda window.
#include <QApplication>
#include <QIcon>

#include "window/frm_skeda.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Skeda"));
  QApplication::setDesktopFileName(QStringLiteral("skeda"));
  // Desktops without an icon theme of their own still find the common action icons.
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  skeda::FrmSkeda window;
  window.show();
  return QApplication::exec();
}
