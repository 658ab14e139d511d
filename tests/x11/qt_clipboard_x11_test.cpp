#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "conversion/clipboard_input.h"
#include "conversion/clipboard_table.h"
#include "window/qt_clipboard.h"

namespace skeda {
namespace {

// Processes events until the condition holds or the time (milliseconds) passes.
bool WaitFor(const std::function<bool()>& condition, qint64 timeout = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeout) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

bool Offers(const char* type) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(type);
}

// Another client that owns the clipboard and offers bytes as one type, until destroyed.
class XclipOwner {
 public:
  XclipOwner(const QString& type, const QByteArray& bytes) {
    // -quiet keeps xclip in the foreground, so it can be stopped by its process.
    xclip_.start("xclip", {"-quiet", "-selection", "clipboard", "-t", type, "-i"});
    EXPECT_TRUE(xclip_.waitForStarted());
    xclip_.write(bytes);
    xclip_.closeWriteChannel();
  }
  ~XclipOwner() {
    xclip_.kill();
    xclip_.waitForFinished();
  }

 private:
  QProcess xclip_;
};

// The clipboard's text as `xclip -o` reads it. The test's own application owns the
// clipboard, so it answers xclip's request while it waits.
QByteArray ReadWithXclip() {
  QProcess xclip;
  xclip.start("xclip", {"-o", "-selection", "clipboard"});
  EXPECT_TRUE(WaitFor([&] { return xclip.state() == QProcess::NotRunning; }));
  return xclip.readAllStandardOutput();
}

class RealClipboard : public ::testing::Test {
 protected:
  RealClipboard() : clipboard_(*QGuiApplication::clipboard()) {}

  QtClipboard clipboard_;
};

TEST_F(RealClipboard, ReadsTextWithSystemLineEnds) {
  for (const char* type : {"UTF8_STRING", "text/plain"}) {
    XclipOwner owner(type,
                     "Gr\xC3\xBC\xC3\x9F"
                     "e\tx\n\"two\nlines\"\ty\n");
    ASSERT_TRUE(WaitFor([&] { return clipboard_.HasText(); })) << type;
    EXPECT_FALSE(clipboard_.HasFiles());
    EXPECT_EQ(clipboard_.GetText(), u"Grüße\tx\r\n\"two\nlines\"\ty\r\n") << type;
  }
}

// Spreadsheet rows with umlauts and a quoted cell holding a line break, 50 MB of them, come
// through the X selection in pieces and arrive whole, each row end made CR LF.
TEST_F(RealClipboard, GivesTheBytesOfAFormat) {
  // Calc's TSV, UTF-16 with NUL bytes, comes byte for byte; Qt makes HTML in UTF-16 (with its
  // byte order mark) UTF-8.
  const QByteArray tsvc("a\0\t\0\"\0b\0\n\0c\0\"\0\n\0", 18);
  struct Case {
    const char* type;
    QByteArray offered;
    std::string given;
  };
  for (const Case& c :
       {Case{kTsvcFormat, tsvc, tsvc.toStdString()},
        Case{kHtmlFormat, QByteArray("\xFF\xFE<\0p\0>\0\xFC\0", 10), "<p>\xC3\xBC"}}) {
    XclipOwner owner(c.type, c.offered);
    ASSERT_TRUE(WaitFor([&] { return Offers(c.type); })) << c.type;
    EXPECT_EQ(clipboard_.GetData(c.type), c.given) << c.type;
    EXPECT_EQ(clipboard_.GetData("text/x-none"), std::nullopt);
  }
}

TEST_F(RealClipboard, FiftyMegabytesOfTextArriveWhole) {
  const std::string row =
      "Gr\xC3\xBC\xC3\x9F"
      "e\t\"two\nlines\"\t12345\n";
  const Text converted_row = u"Grüße\t\"two\nlines\"\t12345\r\n";
  std::string bytes;
  Text expected;
  while (bytes.size() < 50u << 20) {
    bytes += row;
    expected += converted_row;
  }
  XclipOwner owner("UTF8_STRING", QByteArray::fromStdString(bytes));
  ASSERT_TRUE(WaitFor([&] { return clipboard_.HasText(); }, 60000));
  RealFileSystem files;
  const Text input = ClipboardGetInput(clipboard_, files);
  ASSERT_EQ(input.size(), expected.size());
  auto difference = std::mismatch(input.begin(), input.end(), expected.begin());
  EXPECT_TRUE(difference.first == input.end())
      << "first difference at " << (difference.first - input.begin());
}

TEST_F(RealClipboard, ReadsGnomeCopiedFiles) {
  XclipOwner owner("x-special/gnome-copied-files",
                   "cut\nfile:///tmp/a%20b.txt\nsftp://host/x\nfile:///tmp/%C3%A4");
  ASSERT_TRUE(WaitFor([&] { return clipboard_.HasFiles(); }));
  EXPECT_EQ(clipboard_.GetFilePaths(), (std::vector<std::string>{"/tmp/a b.txt", "/tmp/\xC3\xA4"}));
}

TEST_F(RealClipboard, ReadsUriListAndIgnoresOtherUrls) {
  {
    XclipOwner owner("text/uri-list",
                     "# two files\r\nfile:///b\r\nhttps://host/c\r\nfile:///a\r\n");
    ASSERT_TRUE(WaitFor([&] { return clipboard_.HasFiles(); }));
    EXPECT_EQ(clipboard_.GetFilePaths(), (std::vector<std::string>{"/b", "/a"}));
  }
  XclipOwner owner("text/uri-list", "https://host/only\r\n");
  ASSERT_TRUE(WaitFor([] { return Offers("text/uri-list"); }));
  EXPECT_FALSE(clipboard_.HasFiles());
}

TEST_F(RealClipboard, CopiedFilesBecomeRows) {
  const std::string folder =
      std::filesystem::temp_directory_path().string() + "/skeda-x11-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/a b.txt";
  std::ofstream(path) << "1234";
  struct stat facts {};
  ASSERT_EQ(::stat(path.c_str(), &facts), 0);
  XclipOwner owner("x-special/gnome-copied-files",
                   QByteArray::fromStdString("copy\nfile://" + folder + "/a%20b.txt"));
  ASSERT_TRUE(WaitFor([&] { return clipboard_.HasFiles(); }));
  RealFileSystem files;
  const Text input = ClipboardGetInput(clipboard_, files);
  std::filesystem::remove_all(folder);
  const Text f = FromUtf8(folder);
  EXPECT_EQ(input, f + u"/a b.txt\t" + f + u"\ta b.txt\t4\t" + LocalDateTimeText(facts.st_mtime) +
                       u"\t\r\n");
}

TEST_F(RealClipboard, SetsTextWithLinuxLineEnds) {
  clipboard_.SetText(u"a\tä\r\nb\r\n\"c\r\nd\"");
  EXPECT_EQ(ReadWithXclip(), "a\t\xC3\xA4\nb\n\"c\nd\"");
  EXPECT_TRUE(clipboard_.HasText());
  // The quoted cell keeps its line break as it came back.
  EXPECT_EQ(clipboard_.GetText(), u"a\tä\r\nb\r\n\"c\nd\"");
}

}  // namespace
}  // namespace skeda

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
