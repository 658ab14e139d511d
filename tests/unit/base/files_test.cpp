/*
 * Exercises line splitting, the real file system class and the date text against actual files. The
 * fixture gives each test a folder of its own, which the test fills with plain files, links, a
 * FIFO or a small mount before it calls the class. Results that carry an error are true on
 * failure, so EXPECT_FALSE on a replace or a close means success. The date test sets the time zone
 * and locale of the whole process.
 */
#include "base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "scratch_mount.h"

namespace skeda {
namespace {

TEST(SplitTextLines, FollowsTheLineRules) {
  struct Case {
    Text text;
    std::vector<Text> lines;
  };
  // CR LF and a lone CR end a line. LF does so only in a text without any CR: "a\nb\r\nc" keeps
  // its LF inside the first line, while "a\nb\n" gives two lines. An end of line at the very end
  // adds no empty line.
  const Case cases[] = {
      {u"a\r\nb\r\n", {u"a", u"b"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb", {u"a", u"b"}},
      {u"a\nb\r\nc", {u"a\nb", u"c"}},
      {u"a\nb\n", {u"a", u"b"}},
      {u"\r\n\r\nx", {u"", u"", u"x"}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
      {u"", {}},
      {u"\n", {u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << ToUtf8(c.text);
}

// Holds a folder named after the process id and the running test, so that test processes running
// side by side do not share files.
class RealFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("skeda-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Gives the owner full rights again first, since remove_all cannot empty a folder that it may
    // not write to or search.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  RealFileSystem files_;
};

// A file named just ".skd" is left out although it ends in the suffix, and a missing folder gives
// an empty list, not an error.
TEST_F(RealFiles, ListsOnlyRegularFilesWithTheSuffix) {
  std::ofstream(Path("a.skd")) << "x";
  std::ofstream(Path("b.txt")) << "x";
  std::ofstream(Path(".skd")) << "x";
  std::filesystem::create_directory(Path("dir.skd"));
  EXPECT_EQ(files_.ListFiles(folder_.string(), ".skd"), std::vector<std::string>{"a.skd"});
  EXPECT_TRUE(files_.ListFiles(Path("missing"), ".skd").empty());
}

TEST_F(RealFiles, ReplacesAndReadsBackExactBytes) {
  // The length 7 keeps the NUL and what follows it; without it the string would end after "b".
  std::string bytes("a\r\nb\0c\xFF", 7);
  EXPECT_FALSE(files_.ReplaceFile(Path("f"), bytes));
  EXPECT_EQ(files_.ReadFile(Path("f")), bytes);
  EXPECT_FALSE(files_.ReplaceFile(Path("f"), "new"));
  EXPECT_EQ(files_.ReadFile(Path("f")), "new");
  EXPECT_FALSE(files_.ReadFile(Path("missing")).has_value());
  EXPECT_FALSE(files_.ReadFile(folder_.string()).has_value());
  // Opening a FIFO for reading normally blocks until a writer comes, so a read that did not refuse
  // it would hang here.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(files_.ReadFile(Path("fifo")).has_value());
}

// A save through a symbolic link replaces the file it points to, in that file's folder, and the
// link stays: relative and absolute links, a chain of them, one whose file does not exist yet.
TEST_F(RealFiles, ReplacesThroughSymbolicLinks) {
  namespace fs = std::filesystem;
  fs::create_directory(Path("kept"));
  std::ofstream(Path("kept/real.skd")) << "old";
  // Rights of 0600 differ from what a new file gets under a common umask, so the check below shows
  // that the replacement took over the mode of the old file.
  fs::permissions(Path("kept/real.skd"), fs::perms::owner_read | fs::perms::owner_write);
  // The system resolves a relative link from the folder of the link, not from the current folder,
  // so "kept/real.skd" means the one inside folder_.
  fs::create_symlink("kept/real.skd", Path("relative.skd"));
  fs::create_symlink(Path("relative.skd"), Path("chain.skd"));
  fs::create_symlink("kept/new.skd", Path("dangling.skd"));
  const struct {
    const char* link;
    const char* target;
  } cases[] = {{"relative.skd", "kept/real.skd"},
               {"chain.skd", "kept/real.skd"},
               {"dangling.skd", "kept/new.skd"}};
  for (const auto& c : cases) {
    // Two of the links lead to the same file. With the link's name in the bytes, the second save
    // cannot pass on what the first one left.
    const std::string bytes = std::string("through ") + c.link;
    EXPECT_FALSE(files_.ReplaceFile(Path(c.link), bytes)) << c.link;
    EXPECT_TRUE(fs::is_symlink(Path(c.link))) << c.link;
    EXPECT_EQ(files_.ReadFile(Path(c.target)), bytes) << c.link;
  }
  EXPECT_EQ(fs::status(Path("kept/real.skd")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // The temporary file was made beside the target and is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "kept"), fs::directory_iterator()), 2);
}

TEST_F(RealFiles, ALinkLoopFailsTheReplace) {
  std::filesystem::create_symlink("b.skd", Path("a.skd"));
  std::filesystem::create_symlink("a.skd", Path("b.skd"));
  FileStatus status = files_.ReplaceFile(Path("a.skd"), "new");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->reason, std::strerror(ELOOP));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("a.skd")));
}

TEST_F(RealFiles, AFailedReplaceLeavesTheOldFile) {
  // The mount covers folder_, so "f" lies on the tmpfs. Being a local, it is destroyed before
  // TearDown removes the folder.
  ScratchMount mount(folder_.string(), 64 * 1024);
  if (!mount.failure().empty()) GTEST_SKIP() << mount.failure();
  EXPECT_FALSE(files_.ReplaceFile(Path("f"), "old"));
  mount.MakeReadOnly();
  FileStatus status = files_.ReplaceFile(Path("f"), "new");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->reason, "Read-only file system");
  EXPECT_EQ(files_.ReadFile(Path("f")), "old");
}

TEST_F(RealFiles, WritesAndReportsFailures) {
  FileError error;
  auto file = files_.OpenForWriting(Path("out"), &error);
  ASSERT_TRUE(file);
  file->Write("abc");
  file->Write(std::string(100000, 'x'));
  EXPECT_FALSE(file->Close());
  // 3 bytes from the first write and 100000 from the second.
  EXPECT_EQ(files_.Examine(Path("out"))->size, 100003u);

  EXPECT_FALSE(files_.OpenForWriting(Path("missing/out"), &error));
  EXPECT_FALSE(error.reason.empty());

  // /dev/full opens normally but fails each write for lack of space, so the failure has to surface
  // at the latest in Close.
  auto full = files_.OpenForWriting("/dev/full", &error);
  ASSERT_TRUE(full);
  full->Write(std::string(200000, 'x'));
  EXPECT_TRUE(full->Close());
}

TEST_F(RealFiles, ExaminesFilesAndFolders) {
  std::ofstream(Path("f")) << "12345";
  auto facts = files_.Examine(Path("f"));
  ASSERT_TRUE(facts);
  EXPECT_FALSE(facts->is_directory);
  EXPECT_EQ(facts->size, 5u);
  EXPECT_TRUE(files_.Examine(folder_.string())->is_directory);
  EXPECT_FALSE(files_.Examine(Path("missing")));
}

TEST(LocalDateTime, LeavesOutTheTimeAtMidnight) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // The C locale writes month/day/two-digit year. 3661 seconds are one hour, one minute and one
  // second.
  std::setlocale(LC_TIME, "C");
  EXPECT_EQ(LocalDateTimeText(0), u"01/01/70");
  EXPECT_EQ(LocalDateTimeText(3661), u"01/01/70 01:01:01");
}

}  // namespace
}  // namespace skeda
