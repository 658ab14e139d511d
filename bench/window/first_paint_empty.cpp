// Start-up of an empty QWidget up to its first paint: the yardstick for the Skeda window.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  QuitOnFirstPaint quit(&window);
  window.show();
  return QApplication::exec();
}
