/*
 * Checks how the application folder is chosen and how it is filled on a first start. The choice is
 * tested as a table from facts to a folder and a samples path, then once with the facts of the
 * running test program. The filling works on real folders below the temporary directory: the
 * fixture lays out sample files and a choice, and the tests call PrepareApplicationFolder, alter
 * the result and call it again to see that a second start brings nothing back.
 */
#include "platform/application_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/files.h"

namespace skeda {
namespace {

namespace fs = std::filesystem;

TEST(ApplicationFolder, IsTheExecutablesWritableFolderOrTheUsersDataFolder) {
  struct Case {
    const char* what;
    ApplicationFolderFacts facts;
    ApplicationFolderChoice expected;
  };
  // Packaged samples outrank a writable folder: /h/.local/bin is writable, yet the data folder is
  // expected. A relative XDG_DATA_HOME such as "data" is passed over for /h/.local/share, while
  // "/d" gives /d/skeda. With neither variable nor home, the executable's folder is the last
  // resort, even read-only.
  const Case cases[] = {
      {"a build", {"/b", true, "", "/x", "/h"}, {"/b", ""}},
      {"a read-only folder", {"/b", false, "", "/x", "/h"}, {"/x/skeda", ""}},
      {"installed for one user",
       {"/h/.local/bin", true, "/h/.local/share/skeda/examples", "", "/h"},
       {"/h/.local/share/skeda", "/h/.local/share/skeda/examples"}},
      {"installed, relative XDG_DATA_HOME",
       {"/usr/bin", false, "/usr/share/skeda/examples", "data", "/h"},
       {"/h/.local/share/skeda", "/usr/share/skeda/examples"}},
      {"installed, XDG_DATA_HOME set",
       {"/usr/bin", false, "/usr/share/skeda/examples", "/d", "/h"},
       {"/d/skeda", "/usr/share/skeda/examples"}},
      {"no home at all", {"/usr/bin", false, "", "", ""}, {"/usr/bin", ""}},
  };
  for (const Case& c : cases) {
    const ApplicationFolderChoice choice = ChooseApplicationFolder(c.facts);
    EXPECT_EQ(choice.folder, c.expected.folder) << c.what;
    EXPECT_EQ(choice.samples, c.expected.samples) << c.what;
  }
}

TEST(ApplicationFolder, InABuildIsTheFolderOfTheExecutable) {
  const ApplicationFolderFacts facts = RunningProgramFacts();
  // Holds only while the test program is built under the name platform_test.
  EXPECT_TRUE(fs::exists(JoinPath(facts.executable_folder, "platform_test")));
  EXPECT_EQ(facts.packaged_samples, "");
  EXPECT_EQ(ApplicationFolder(), facts.executable_folder);
}

class FirstStart : public testing::Test {
 protected:
  FirstStart() {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    root_ =
        fs::temp_directory_path() / ("skeda-first-start-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "examples");
    Put(root_ / "examples" / "alpha.skd", "[Text2]\r\nalpha\r\n");
    Put(root_ / "examples" / "beta.skd", "[Text2]\r\nbeta\r\n");
    // Must never show up in the application folder, since only the .skd files are expected there.
    Put(root_ / "examples" / "notes.txt", "not a definition");
    choice_ = {(root_ / "data" / "skeda").string(), (root_ / "examples").string()};
  }
  ~FirstStart() override { fs::remove_all(root_); }

  static void Put(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(choice_.folder)) {
      names.push_back(entry.path().filename());
    }
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  ApplicationFolderChoice choice_;
};

TEST_F(FirstStart, CreatesTheFolderAndCopiesTheSamplesOnce) {
  PrepareApplicationFolder(choice_);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"alpha.skd", "beta.skd"}));
  EXPECT_EQ(Get(fs::path(choice_.folder) / "alpha.skd"), "[Text2]\r\nalpha\r\n");
  EXPECT_EQ(fs::status(choice_.folder).permissions() & fs::perms::all, fs::perms::owner_all);

  // The user edits one sample and deletes the other: a later start keeps it so.
  Put(fs::path(choice_.folder) / "alpha.skd", "[Text2]\r\nmine\r\n");
  fs::remove(fs::path(choice_.folder) / "beta.skd");
  PrepareApplicationFolder(choice_);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"alpha.skd"}));
  EXPECT_EQ(Get(fs::path(choice_.folder) / "alpha.skd"), "[Text2]\r\nmine\r\n");
}

// Installed for one user: the samples lie in the application folder's own subfolder.
TEST_F(FirstStart, CopiesIntoTheFolderThatHoldsTheSamples) {
  // Here the folder exists before the first start, so its existence alone cannot mean that the
  // samples were already copied: the first call must copy them, the second must not.
  fs::create_directories(root_ / "data" / "skeda");
  fs::rename(root_ / "examples", root_ / "data" / "skeda" / "examples");
  choice_.samples = (root_ / "data" / "skeda" / "examples").string();
  PrepareApplicationFolder(choice_);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"alpha.skd", "beta.skd", "examples"}));
  fs::remove(fs::path(choice_.folder) / "beta.skd");
  PrepareApplicationFolder(choice_);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"alpha.skd", "examples"}));
}

TEST_F(FirstStart, WithoutSamplesCreatesAnEmptyFolder) {
  choice_.samples.clear();
  PrepareApplicationFolder(choice_);
  EXPECT_TRUE(fs::is_directory(choice_.folder));
  EXPECT_EQ(Listed(), std::vector<std::string>{});
}

}  // namespace
}  // namespace skeda
