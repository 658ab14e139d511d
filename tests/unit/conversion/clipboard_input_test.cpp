/*
 * Checks the text that a run gets from the clipboard when it holds files, text or nothing. Tests
 * write real files with a fixed time of last change, put their paths into the fake clipboard and
 * compare the whole resulting text. Several files, or one of an ordinary name, give one row each;
 * a single file ending in ".fob" gives the columns of its header lines instead. Time zone and
 * locale are set before each test, since the rows contain local dates.
 */
#include "conversion/clipboard_input.h"
#include "fakes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace skeda {
namespace {

// 2023-11-14 17:13:20 and 00:00:00 in the fixed time zone below.
constexpr std::time_t kAfternoon = 1700000000;
// 62000 seconds before kAfternoon, which is 17 hours, 13 minutes and 20 seconds.
constexpr std::time_t kMidnight = 1699938000;

// Joins a fake clipboard to the real file system, with a folder for each process and test.
// FilesInput leaves its paths on the clipboard, so a later direct call in the same test still sees
// them.
class ClipboardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "EST5", 1);
    ::tzset();
    // EST5 is five hours behind UTC without daylight saving time, and the C locale writes
    // month/day/year, so the expected dates hold on any machine.
    std::setlocale(LC_TIME, "C");
    folder_ = (std::filesystem::temp_directory_path() /
               ("skeda-clip-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes a file with the bytes and the last change; gives its path.
  std::string MakeFile(const std::string& name, std::string_view bytes,
                       std::time_t changed = kAfternoon) {
    std::string path = folder_ + "/" + name;
    // The unnamed stream closes at the end of this statement. The bytes must be on the file before
    // utimensat, as a later write would move the time of last change again.
    std::ofstream(path, std::ios::binary) << bytes;
    const timespec times[2] = {{changed, 0}, {changed, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
  }

  // The text of a file list of these paths.
  Text FilesInput(std::vector<std::string> paths) {
    clipboard_.files = std::move(paths);
    return ClipboardGetInput(clipboard_, files_);
  }

  Text Folder() const { return FromUtf8(folder_); }

  std::string folder_;
  FakeClipboard clipboard_;
  RealFileSystem files_;
};

TEST_F(ClipboardInputTest, FileRowsHoldPathFolderNameSizeAndDateInClipboardOrder) {
  std::string list = MakeFile("list.txt", "12345");
  // A last change at midnight shows the date alone, without 00:00:00.
  std::string empty = MakeFile("empty", "", kMidnight);
  const Text f = Folder();
  EXPECT_EQ(FilesInput({list, empty}),
            f + u"/list.txt\t" + f + u"\tlist.txt\t5\t11/14/23 17:13:20\t\r\n" +  //
                f + u"/empty\t" + f + u"\tempty\t0\t11/14/23\t\r\n");
}

// A slash at the first position does not count as a cut: "/skeda-missing.txt" has an empty folder
// and keeps its slash in the name. In "//skeda-missing" the second slash does count, which leaves
// "/" as the folder.
TEST_F(ClipboardInputTest, FolderAndNameAreCutAtTheLastSlashFromPositionTwo) {
  struct Case {
    std::string path;
    Text folder;
    Text name;
  };
  // None of these exists: size and date-time stay empty.
  const Case cases[] = {
      {"/skeda-missing/sub/a.txt", u"/skeda-missing/sub", u"a.txt"},
      {"/skeda-missing.txt", u"", u"/skeda-missing.txt"},
      {"skeda-missing.txt", u"", u"skeda-missing.txt"},
      {"//skeda-missing", u"/", u"skeda-missing"},
      {"/skeda-missing/", u"/skeda-missing", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilesInput({c.path}),
              FromUtf8(c.path) + u"\t" + c.folder + u"\t" + c.name + u"\t\t\t\r\n")
        << c.path;
  }
}

TEST_F(ClipboardInputTest, FoldersAndVanishedFilesKeepTheirRows) {
  std::string sub = folder_ + "/sub";
  std::filesystem::create_directory(sub);
  struct stat facts {};
  // Size and time of a folder depend on the file system and the clock, so the expected row takes
  // them from stat.
  ASSERT_EQ(::stat(sub.c_str(), &facts), 0);
  const Text f = Folder();
  EXPECT_EQ(FilesInput({sub, folder_ + "/gone", MakeFile("a", "xy")}),
            f + u"/sub\t" + f + u"\tsub\t" + DecimalText(facts.st_size) + u"\t" +
                LocalDateTimeText(facts.st_mtime) + u"\t\r\n" +  //
                f + u"/gone\t" + f + u"\tgone\t\t\t\r\n" +       //
                f + u"/a\t" + f + u"\ta\t2\t11/14/23 17:13:20\t\r\n");
}

TEST_F(ClipboardInputTest, PathsAreExaminedAsBytesAndShownAsUtf8) {
  // A name that is no UTF-8 is still examined by its bytes; the row reads it as Windows-1252.
  std::string path = MakeFile("\xFF-\xC3\xA4.txt", "abc");
  // Only the byte FF falls back to Windows-1252; C3 A4 beside it is still read as ä.
  EXPECT_EQ(FilesInput({path}), Folder() + u"/\u00FF-\u00E4.txt\t" + Folder() +
                                    u"\t\u00FF-\u00E4.txt\t3\t11/14/23 17:13:20\t\r\n");
}

TEST_F(ClipboardInputTest, LongPathsAreCutAt1023BytesWithoutSplittingACharacter) {
  const std::string base = "/skeda-missing/";
  struct Case {
    std::string path;
    std::size_t kept;
  };
  // base and filler together are 1022 bytes. With an "a" behind them the limit of 1023 falls just
  // before the ä; without it the ä would take bytes 1023 and 1024 and is dropped whole. The
  // four-byte character starts after 1020 bytes and would end at 1024, so 1020 remain.
  const std::string filler(1022 - base.size(), 'x');
  const Case cases[] = {
      {base + std::string(1100, 'y'), 1023},
      {base + filler + "a\xC3\xA4z", 1023},  // "ä" begins behind the limit
      {base + filler + "\xC3\xA4z", 1022},   // "ä" straddles the limit: left out
      {base + filler.substr(2) + "\xF0\x9F\x98\x80", 1020},
      {base + filler + "a\xE4zz", 1023},  // no UTF-8: cut at the byte
  };
  for (const Case& c : cases) {
    // The path is the first column, so the row up to its first TAB shows where the cut fell.
    const Text row = FilesInput({c.path});
    EXPECT_EQ(row.substr(0, row.find(u'\t')), FromUtf8(c.path.substr(0, c.kept))) << c.kept;
  }
}

// An odd header line from its columns: 12, 9 and 30 characters, 4 unused, 14, 1 unused, rest.
std::string OddLine(std::string c1, std::string c2, std::string c3, std::string c4,
                    std::string c5) {
  // resize pads a short column with spaces and also cuts a long one, so the later columns keep
  // their positions.
  c1.resize(12, ' ');
  c2.resize(9, ' ');
  c3.resize(30, ' ');
  c4.resize(14, ' ');
  return c1 + c2 + c3 + "####" + c4 + "#" + c5;
}

TEST_F(ClipboardInputTest, ObjectFileHeaderIsCutIntoColumnsByPosition) {
  // An even line has the name in its first 21 characters and the value behind them.
  std::string even = "  Name";
  even.resize(21, ' ');
  even += "  Value  ";
  const std::string odd = OddLine(" Table", "   50000", " Kunde \xE4\x80", "  01.02.03", " 12:00 ");
  const std::string path = MakeFile("h.fob", odd + "\r\n" + even + "\r\n" + odd + "\r\n");
  const Text columns = u"Table\t50000\tKunde \u00E4\u20AC\t01.02.03\t12:00\t";
  // The name loses only its leading spaces: of 21 characters 2 go, which leaves "Name" and 15
  // spaces. The value is trimmed on both sides.
  const Text pair = columns + u"Name" + Text(15, u' ') + u"\tValue\r\n";
  // The third line is odd and has no partner, so the listing ends after its five columns, without
  // a line end.
  EXPECT_EQ(FilesInput({path}), pair + columns);
  EXPECT_EQ(ReadObjectFileHeader(files_, path), pair + columns);
}

TEST_F(ClipboardInputTest, ShortHeaderLinesLeaveTheirLastColumnsEmpty) {
  struct Case {
    std::string lines;
    Text listing;
  };
  // The fourth column starts after 12 + 9 + 30 + 4 = 55 characters, so a line of 60 ends inside
  // it, with "d1234" as its five characters.
  const std::string sixty = OddLine("a", "b", "c", "d1234", "").substr(0, 60);
  // An odd line always adds five TABs and an even one a TAB and CR LF, however short the lines
  // are. Three empty lines thus give six TABs, a line end and five more TABs.
  const Case cases[] = {
      {sixty, u"a\tb\tc\td1234\t\t"},
      {sixty + "\r\n", u"a\tb\tc\td1234\t\t"},
      {"x\r\n  ab\r\n", u"x\t\t\t\t\tab\t\r\n"},
      {"\r\n\r\n\r\n", u"\t\t\t\t\t\t\r\n\t\t\t\t\t"},
      // Only spaces are trimmed: a TAB stays in its column.
      {"\tx\r\n\tname", u"\tx\t\t\t\t\t\tname\t\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilesInput({MakeFile("s.fob", c.lines)}), c.listing) << c.lines;
  }
}

// A missing ".fob" gives no text at all, whereas a missing file of another name keeps its row with
// empty size and date.
TEST_F(ClipboardInputTest, UnreadableOrEmptyObjectFilesGiveEmptyText) {
  std::filesystem::create_directory(folder_ + "/dir.fob");
  for (const std::string& path :
       {MakeFile("empty.fob", ""), folder_ + "/missing.fob", folder_ + "/dir.fob"}) {
    EXPECT_EQ(FilesInput({path}), u"") << path;
  }
}

// The header is read only for a list of exactly one path with the suffix in small letters. Beside
// a second file the same a.fob becomes an ordinary row, with the 6 bytes of its content as the
// size.
TEST_F(ClipboardInputTest, OnlyOneFileEndingInSmallFobIsReadAsHeader) {
  const std::string header = "x\r\ny\r\n";
  const std::string fob = MakeFile("a.fob", header);
  const std::string capital = MakeFile("b.FOB", header);
  const Text f = Folder();
  EXPECT_EQ(FilesInput({fob, capital}),
            f + u"/a.fob\t" + f + u"\ta.fob\t6\t11/14/23 17:13:20\t\r\n" +  //
                f + u"/b.FOB\t" + f + u"\tb.FOB\t6\t11/14/23 17:13:20\t\r\n");
  EXPECT_EQ(FilesInput({capital}), f + u"/b.FOB\t" + f + u"\tb.FOB\t6\t11/14/23 17:13:20\t\r\n");
  EXPECT_EQ(FilesInput({fob}), u"x\t\t\t\t\ty\t\r\n");
}

TEST_F(ClipboardInputTest, FilesWinOverTextEvenWhenTheyGiveNothing) {
  clipboard_.text = u"a\tb\r\n";
  EXPECT_EQ(ClipboardGetInput(clipboard_, files_), u"a\tb\r\n");
  const std::string path = MakeFile("f", "1");
  EXPECT_EQ(FilesInput({path}), Folder() + u"/f\t" + Folder() + u"\tf\t1\t11/14/23 17:13:20\t\r\n");
  // An empty list is still a list: the text set above stays on the clipboard but is not used. Only
  // after both are reset is there nothing to read.
  EXPECT_EQ(FilesInput({}), u"");
  EXPECT_EQ(FilesInput({MakeFile("e.fob", "")}), u"");
  clipboard_.text.reset();
  clipboard_.files.reset();
  EXPECT_EQ(ClipboardGetInput(clipboard_, files_), u"");
  EXPECT_EQ(ClipboardGetFiles(clipboard_, files_), u"");
}

}  // namespace
}  // namespace skeda
