// Start-up of the Skeda program up to the first paint of its window.
#include <QWidget>
#include <memory>

#include "app/skeda_app.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  std::unique_ptr<QuitOnFirstPaint> quit;
  return skeda::RunSkeda(
      argc, argv, [&quit](QWidget& window) { quit = std::make_unique<QuitOnFirstPaint>(&window); });
}
