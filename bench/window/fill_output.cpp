// A conversion run that fills the output box to its 63000-character limit, from the click on
// "con&vert" to the box showing its text, against one setPlainText of the same final text.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "sending_fakes.h"
#include "window/frm_skeda.h"
#include "workspace_fixture.h"

namespace {

constexpr int kRuns = 25;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds of one call, the widget painted at its end.
template <class Operation>
double Time(QWidget* shown, Operation operation) {
  QElapsedTimer timer;
  timer.start();
  operation();
  shown->repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  // Rows as a spreadsheet copies them; each gives one line of code of about 70 characters.
  std::ofstream(folder.filePath(QStringLiteral("insert.skd")).toStdString(), std::ios::binary)
      << "A:customers\r\n[Text2]\r\nINSERT INTO $A (id, name, city) VALUES ($I, '$1', '$2');"
         "\r\n\r\n[Text3]\r\nCOMMIT;\r\n";
  skeda::Text input;
  for (int i = 0; i < 1000; ++i) {
    input += u"name " + skeda::DecimalText(i) + u"\tcity of Gr\u00fc\u00dfe\r\n";
  }
  skeda::RealFileSystem files;
  skeda::FakeClipboard clipboard;
  clipboard.text = input;
  skeda::FakeLauncher launcher;
  skeda::FakeMessageBox messages;
  skeda::FakeInputBox prompts;
  skeda::FakeActivator activator;
  skeda::FakeKeys keys;
  skeda::NoSleep sleeper;
  skeda::FrmSkeda window(skeda::FrmSkedaServices{files, folder.path().toStdString(), clipboard,
                                                 launcher, activator, keys, sleeper, &messages,
                                                 &prompts});
  window.show();
  QCoreApplication::processEvents();
  QPlainTextEdit* output = window.controls().txt_out;

  std::vector<double> runs, baseline;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(Time(output->viewport(), [&] { window.controls().command1->click(); }));
    const QString shown = output->toPlainText();
    output->clear();
    baseline.push_back(Time(output->viewport(), [&] { output->setPlainText(shown); }));
  }
  const double run = Median(runs), set = Median(baseline);
  std::printf("output box %lld characters, %zu messages\n",
              static_cast<long long>(window.output_box().GetText().size()), messages.shown.size());
  std::printf("run %.2f ms, setPlainText %.2f ms, ratio %.2f (goal <= 2)\n", run, set, run / set);
  return run / set <= 2.0 ? 0 : 1;
}
