// Widget tests run with one QApplication on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // A screen larger than the window's start size, as ctest gives it (offscreen_screen.json).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      qgetenv("QT_QPA_PLATFORM") == QByteArrayLiteral("offscreen")) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SKEDA_OFFSCREEN_SCREEN);
  }
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
