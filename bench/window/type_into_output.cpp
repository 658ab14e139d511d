// One character typed into an output box of 1 MB and of 10 MB of generated code, from the key
// press to the painted box: the cost of a keystroke must not grow with the text.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "window/qt_text_box.h"

namespace {

constexpr int kKeystrokes = 200;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Lines of about 70 characters with umlauts, ended by CR LF, and now and then a lone CR or LF.
skeda::Text GeneratedCode(std::size_t size) {
  skeda::Text text;
  for (int i = 0; text.size() < size; ++i) {
    text += u"INSERT INTO customers VALUES (" + skeda::DecimalText(i) + u", 'Gr\u00fc\u00dfe');";
    text += i % 100 == 0 ? (i % 200 == 0 ? u"\r" : u"\n") : u"\r\n";
  }
  return text;
}

// Median milliseconds of one typed character in the middle of a box holding size characters.
double Keystroke(std::size_t size) {
  QPlainTextEdit widget;
  widget.resize(600, 400);
  skeda::QtTextBox box(&widget);
  box.SetText(GeneratedCode(size));
  box.SetSelection(box.GetText().size() / 2, 0);
  box.Refresh();
  widget.show();
  widget.setFocus();
  QCoreApplication::processEvents();
  std::vector<double> times;
  for (int i = 0; i < kKeystrokes; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
    widget.viewport()->repaint();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  if (box.GetText().size() != GeneratedCode(size).size() + kKeystrokes) {
    std::fprintf(stderr, "the box did not take every keystroke\n");
    std::exit(2);
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double small = Keystroke(std::size_t{1} << 20);
  const double large = Keystroke(std::size_t{10} << 20);
  std::printf(
      "keystroke into the output box: 1 MB %.3f ms, 10 MB %.3f ms, ratio %.2f (goal <= 2)\n", small,
      large, large / small);
  return large / small <= 2.0 ? 0 : 1;
}
