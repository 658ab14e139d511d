// Start-up of the Skeda window up to its first paint.
#include <QApplication>

#include "first_paint.h"
#include "window/frm_skeda.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  skeda::FrmSkeda window;
  QuitOnFirstPaint quit(&window);
  window.show();
  return QApplication::exec();
}
