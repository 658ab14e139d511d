// Times the clipboard input through the real X clipboard: a large text against Qt's own read
// of the same text, tables copied as HTML and as Calc's TSV, and lists of copied files made into
// rows, at growing sizes.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "conversion/clipboard_input.h"
#include "conversion/clipboard_table.h"
#include "window/qt_clipboard.h"

namespace {

using Clock = std::chrono::steady_clock;

void WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 10000) {
      std::fprintf(stderr, "clipboard did not change\n");
      std::exit(1);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// xclip owns the clipboard and offers the bytes as one type until destroyed.
class XclipOwner {
 public:
  XclipOwner(const QString& type, const QByteArray& bytes) {
    xclip_.start("xclip", {"-quiet", "-selection", "clipboard", "-t", type, "-i"});
    xclip_.waitForStarted();
    xclip_.write(bytes);
    xclip_.closeWriteChannel();
    xclip_.waitForBytesWritten(-1);
  }
  ~XclipOwner() {
    xclip_.kill();
    xclip_.waitForFinished();
  }

 private:
  QProcess xclip_;
};

// Milliseconds of one run.
double Ms(const std::function<void()>& run) {
  auto start = Clock::now();
  run();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of nine rounds of each run; the runs take turns so that drift hits all alike.
std::vector<double> MedianMs(const std::vector<std::function<void()>>& runs) {
  constexpr int kRounds = 9;
  std::vector<std::vector<double>> times(runs.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < runs.size(); ++i) times[i].push_back(Ms(runs[i]));
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::nth_element(t.begin(), t.begin() + kRounds / 2, t.end());
    medians.push_back(t[kRounds / 2]);
  }
  return medians;
}

// Spreadsheet rows with LF line ends, some umlauts and a quoted cell with a line break.
QByteArray TableText(std::size_t bytes) {
  const std::string row = "4711\tM\xC3\xBCller GmbH\t\"Hauptstr. 1\n12345 Ort\"\t19.99\tok\n";
  std::string text;
  text.reserve(bytes + row.size());
  while (text.size() < bytes) text += row;
  return QByteArray::fromStdString(text);
}

// Qt's own read of the clipboard text, that read copied into the core's text type, and the
// input text with its line ends made CR LF.
void BenchText(skeda::QtClipboard& clipboard, skeda::FileSystem& files) {
  std::printf(
      "text   Qt read ms  plain read ms  input ms  input/Qt  input/plain  input MB/s  convert "
      "ms  convert/input\n");
  for (std::size_t megabytes : {1, 2, 5, 10}) {
    const QByteArray text = TableText(megabytes << 20);
    XclipOwner owner("UTF8_STRING", text);
    WaitFor([&] { return clipboard.HasText(); });
    std::size_t size = 0;
    const std::vector<double> ms = MedianMs({
        [&] { size += QGuiApplication::clipboard()->text().size(); },
        [&] { size += QGuiApplication::clipboard()->text().toStdU16String().size(); },
        [&] { size += skeda::ClipboardGetInput(clipboard, files).size(); },
        [&] { size += skeda::ClipboardGetConversionInput(clipboard, files).text.size(); },
    });
    std::printf("%3zu MB %10.1f %14.1f %9.1f %9.2f %12.2f %11.0f %12.1f %14.2f\n", megabytes, ms[0],
                ms[1], ms[2], ms[2] / ms[0], ms[2] / ms[1], megabytes / ms[2] * 1000, ms[3],
                ms[3] / ms[2]);
    if (size == 0) std::exit(1);
  }
}

// Rows of a table as a browser copies them: cells with inline styles, a line break in one.
QByteArray HtmlTable(std::size_t bytes) {
  const std::string row =
      "<tr style=\"height: 21px;\"><td style=\"padding: 2px 3px; white-space: pre-wrap;\">4711</td>"
      "<td style=\"padding: 2px 3px;\">M\xC3\xBCller GmbH</td><td>Hauptstr. 1<br>12345 Ort</td>"
      "<td class=\"num\">19.99</td><td>ok</td></tr>";
  std::string html = "<meta charset='utf-8'><table><tbody>";
  html.reserve(bytes + row.size());
  while (html.size() < bytes) html += row;
  return QByteArray::fromStdString(html + "</tbody></table>");
}

// The same rows as Calc's TSV: UTF-16, the cell with the line break quoted.
QByteArray TsvcTable(std::size_t bytes) {
  const std::u16string row = u"4711\tMüller GmbH\t\"Hauptstr. 1\n12345 Ort\"\t19.99\tok\n";
  std::u16string text;
  while (text.size() * 2 < bytes) text += row;
  return QByteArray(reinterpret_cast<const char*>(text.data()),
                    static_cast<qsizetype>(text.size() * 2));
}

// Qt's read of a table format's bytes against the conversion input made of them.
void BenchTables(skeda::QtClipboard& clipboard, skeda::FileSystem& files) {
  std::printf("table          Qt read ms  convert ms  convert/Qt  convert MB/s\n");
  for (const char* format : {skeda::kHtmlFormat, skeda::kTsvcFormat}) {
    for (std::size_t megabytes : {1, 5, 10, 50}) {
      const bool html = format == skeda::kHtmlFormat;
      const QByteArray table = html ? HtmlTable(megabytes << 20) : TsvcTable(megabytes << 20);
      XclipOwner owner(format, table);
      WaitFor([&] { return QGuiApplication::clipboard()->mimeData()->hasFormat(format); });
      std::size_t size = 0;
      const std::vector<double> ms = MedianMs({
          [&] { size += QGuiApplication::clipboard()->mimeData()->data(format).size(); },
          [&] { size += skeda::ClipboardGetConversionInput(clipboard, files).text.size(); },
      });
      std::printf("%-5s %3zu MB %11.1f %11.1f %11.2f %13.0f\n", html ? "html" : "tsvc", megabytes,
                  ms[0], ms[1], ms[1] / ms[0], megabytes / ms[1] * 1000);
      if (size == 0) std::exit(1);
    }
  }
}

void BenchFiles(skeda::QtClipboard& clipboard, skeda::FileSystem& files) {
  const std::string folder = std::filesystem::temp_directory_path().string() + "/skeda-bench-" +
                             std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  std::printf("copied files         input ms   us/file\n");
  for (int count : {1000, 2000, 5000, 10000}) {
    std::string list = "copy";
    for (int i = 0; i < count; ++i) {
      const std::string name = "file " + std::to_string(i) + ".txt";
      std::ofstream(folder + "/" + name) << name;
      list += "\nfile://" + folder + "/file%20" + std::to_string(i) + ".txt";
    }
    XclipOwner owner("x-special/gnome-copied-files", QByteArray::fromStdString(list));
    WaitFor([&] { return clipboard.HasFiles(); });
    std::size_t size = 0;
    const double input =
        MedianMs({[&] { size += skeda::ClipboardGetInput(clipboard, files).size(); }})[0];
    std::printf("%6d files %16.1f %9.2f\n", count, input, input * 1000 / count);
    if (size == 0) std::exit(1);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  // Every large buffer comes fresh from the system, as in the one read of a command. Left to
  // itself, glibc recycles the buffers of a round for some of the runs and not for others,
  // which measures its heuristics rather than the reads.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  skeda::QtClipboard clipboard(*QGuiApplication::clipboard());
  skeda::RealFileSystem files;
  BenchText(clipboard, files);
  BenchTables(clipboard, files);
  BenchFiles(clipboard, files);
  return 0;
}
