// A Qt window with one text box, the target of typing tests: qt_text_target TITLE FILE.
// SIGUSR1 writes the box's text to FILE (UTF-8); SIGTERM writes it and ends the program.
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSocketNotifier>
#include <csignal>

namespace {

int signal_pipe[2];

void ForwardSignal(int number) {
  char byte = static_cast<char>(number);
  [[maybe_unused]] ssize_t written = write(signal_pipe[1], &byte, 1);
}

void WriteText(const QPlainTextEdit& box, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(box.toPlainText().toUtf8());
  file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[2]);
  QPlainTextEdit box;
  box.setWindowTitle(QString::fromUtf8(argv[1]));
  box.resize(600, 400);
  box.show();

  if (socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) return 1;
  std::signal(SIGUSR1, ForwardSignal);
  std::signal(SIGTERM, ForwardSignal);
  QSocketNotifier notifier(signal_pipe[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    char byte = 0;
    if (read(signal_pipe[0], &byte, 1) != 1) return;
    WriteText(box, path);
    // Ends at once: Qt 6.4's Wayland client can hang in its teardown, waiting on its own
    // event thread.
    if (byte == SIGTERM) _exit(0);
  });
  return app.exec();
}
