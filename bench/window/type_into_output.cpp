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

// Keystrokes into each box, in bursts that take turns between the boxes: a user types into one
// box in a row, and drift of the machine hits both alike.
constexpr int kBursts = 10;
constexpr int kBurst = 20;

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

// An output box holding size characters of generated code, the cursor in the middle.
class Box {
 public:
  explicit Box(std::size_t size) : box_(&widget_) {
    widget_.resize(600, 400);
    box_.SetText(GeneratedCode(size));
    size_ = box_.GetText().size();
    box_.SetSelection(box_.GetText().size() / 2, 0);
    box_.Refresh();
    widget_.show();
  }

  // Milliseconds of each of count characters typed in a row, from the key press to the
  // painted box. The box has the focus, as for a user; the paint that the focus brings comes
  // before the clock starts.
  void Type(int count, std::vector<double>& times) {
    widget_.activateWindow();
    widget_.setFocus();
    QCoreApplication::processEvents();
    widget_.viewport()->repaint();
    for (int i = 0; i < count; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
      QElapsedTimer timer;
      timer.start();
      QApplication::sendEvent(&widget_, &press);
      QApplication::sendEvent(&widget_, &release);
      widget_.viewport()->repaint();
      times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      ++typed_;
    }
  }

  bool TookEveryKeystroke() { return box_.GetText().size() == size_ + typed_; }

 private:
  QPlainTextEdit widget_;
  skeda::QtTextBox box_;
  std::size_t size_ = 0;
  std::size_t typed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Box small_box(std::size_t{1} << 20);
  Box large_box(std::size_t{10} << 20);
  std::vector<double> small_times;
  std::vector<double> large_times;
  for (int i = 0; i < kBursts; ++i) {
    small_box.Type(kBurst, small_times);
    large_box.Type(kBurst, large_times);
  }
  if (!small_box.TookEveryKeystroke() || !large_box.TookEveryKeystroke()) {
    std::fprintf(stderr, "a box did not take every keystroke\n");
    return 2;
  }
  const double small = Median(small_times);
  const double large = Median(large_times);
  std::printf(
      "keystroke into the output box: 1 MB %.3f ms, 10 MB %.3f ms, ratio %.2f (goal <= 2)\n", small,
      large, large / small);
  return large / small <= 2.0 ? 0 : 1;
}
