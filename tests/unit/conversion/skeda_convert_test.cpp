// skeda-convert as a script sees it: the built program, its output bytes, status and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "definitions/definition_file.h"

namespace skeda {
namespace {

// The status is the exit code, or -1 if there was no normal exit. The out text stays empty when
// the output was sent to a path the test chose.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Gives each test a folder named after the process and the test, so that tests running side by
// side share no files.
class SkedaConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("skeda-convert-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    MacroDefinition definition;
    // The lead-in carries a character outside ASCII to show the encoding of the output, and the
    // lead-out reports how many lines were counted.
    definition.templates = {u"BEGIN\u00e4\r\n", u"$I:[$1|$2]\r\n", u"END $I"};
    Put("def.skd", WriteDefinitionFile(definition));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Put(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a program opens it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // Runs the program with the arguments (shell words) and standard input from a file.
  Outcome Run(const std::string& arguments, const std::string& input = "",
              const std::string& out = "") {
    return RunProgram(SKEDA_CONVERT, arguments, input, out);
  }
  Outcome RunProgram(const std::string& program, const std::string& arguments,
                     const std::string& input = "", const std::string& out = "") {
    Put("stdin", input);
    const std::string out_path = out.empty() ? Path("stdout") : out;
    // The shell changes to the test folder first, so relative names are looked up there. Arguments
    // go in unquoted, and a caller has to quote a name with a space itself.
    const std::string command = "cd " + folder_.string() + " && " + program + " " + arguments +
                                " <" + Path("stdin") + " >" + out_path + " 2>" + Path("stderr");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS has a meaning only if WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.empty() ? Get("stdout") : "",
            Get("stderr")};
  }

  std::filesystem::path folder_;
};

TEST_F(SkedaConvert, WritesWhatTheExportFileWouldHold) {
  // UTF-8, a byte that is not UTF-8, LF line ends and a quoted cell holding a line break.
  const std::string input = "a\xC3\xBC\tb\n\xFC\t\"x\ny\"\n";
  // The lone byte FC is read as the same letter as the pair C3 BC. The line feed inside the quoted
  // cell does not end the line and is dropped, giving xy. The last line end leaves an empty third
  // line, which prints nothing but makes the lead-out say 3.
  const std::string expected = "BEGIN\xC3\xA4\r\n1:[a\xC3\xBC|b]\r\n2:[\xC3\xBC|xy]\r\nEND 3";
  Put("in.txt", input);
  const Outcome from_file = Run(Path("def.skd") + " " + Path("in.txt"));
  EXPECT_EQ(from_file.status, 0) << from_file.err;
  EXPECT_EQ(from_file.out, expected);
  EXPECT_EQ(from_file.err, "");
  // Without an input argument, or with "-", the program reads standard input.
  EXPECT_EQ(Run(Path("def.skd"), input).out, expected);
  EXPECT_EQ(Run(Path("def.skd") + " -", input).out, expected);
  EXPECT_EQ(Run(Path("def.skd"), "").out, "BEGIN\xC3\xA4\r\nEND 0");
}

TEST_F(SkedaConvert, ALongInputGivesTheLinesOfTheWholeText) {
  // A few megabytes, read and decoded piece by piece: lines short and empty, lines longer than
  // any piece, characters of two to four bytes, bytes that are not UTF-8 and lone CRs, so that
  // piece ends fall on all of them. The output is what the lines give one by one.
  std::string input;
  std::string expected = "BEGIN\xC3\xA4\r\n";
  const std::string pieces[] = {"a", "\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " ", "\r"};
  const std::string decoded[] = {"a", "\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " ", "\r"};
  std::uint32_t random = 1;
  auto next = [&random](std::uint32_t below) {
    random = random * 1103515245u + 12345u;
    return (random >> 8) % below;
  };
  int line = 0;
  while (input.size() < (std::size_t{5} << 20)) {
    ++line;
    if (line > 1) input += "\r\n";
    const std::uint32_t kind = next(20);
    if (kind == 0) continue;  // an empty line: no result, the iterator counts it
    const std::size_t length = kind == 1 ? 300000 + next(100000) : next(60);
    std::string first = "x";
    std::string shown = "x";
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint32_t which = next(6);
      first += pieces[which];
      shown += decoded[which];
    }
    if (kind == 2) {
      first += "\xFC";  // not UTF-8: Windows-1252
      shown += "\xC3\xBC";
    }
    input += first + "\tz" + std::to_string(line);
    expected += std::to_string(line) + ":[" + shown + "|z" + std::to_string(line) + "]\r\n";
  }
  expected += "END " + std::to_string(line);
  Put("long.txt", input);

  const Outcome from_file = Run(Path("def.skd") + " " + Path("long.txt"));
  EXPECT_EQ(from_file.status, 0) << from_file.err;
  EXPECT_TRUE(from_file.out == expected);
  EXPECT_TRUE(Run(Path("def.skd"), input).out == expected);
  const std::string piped = "cat " + Path("long.txt") + " | " + SKEDA_CONVERT + " " +
                            Path("def.skd") + " >" + Path("piped");
  EXPECT_EQ(std::system(piped.c_str()), 0);
  EXPECT_TRUE(Get("piped") == expected);
}

TEST_F(SkedaConvert, ALineFeedAtTheEndOfAPieceIsTakenWithTheByteInFront) {
  // A file is looked through a megabyte at a time for a LF without a CR in front: such a LF
  // that begins a piece ends a line, a CR LF that spans two pieces stays one line end.
  const std::string long_line((std::size_t{1} << 20) - 1, 'a');
  const std::string head = "BEGIN\xC3\xA4\r\n1:[" + long_line;
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {long_line + "x\nb\r\nc", head + "x|]\r\n2:[b|]\r\n3:[c|]\r\nEND 3"},
      {long_line + "\r\nb\r\nc", head + "|]\r\n2:[b|]\r\n3:[c|]\r\nEND 3"},
  };
  for (const Case& c : cases) {
    Put("piece.txt", c.input);
    const Outcome outcome = Run(Path("def.skd") + " " + Path("piece.txt"));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.out == c.expected) << outcome.out.substr(outcome.out.size() - 40);
  }
}

TEST_F(SkedaConvert, ReportsBadUsageAndUnreadableFiles) {
  std::filesystem::create_directory(Path("folder"));
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"", 2, "skeda-convert: a definition is needed"},
      {"--list x", 2, "skeda-convert: --list takes no arguments"},
      {"a b c", 2, "skeda-convert: too many arguments"},
      {"--frobnicate def", 2, "skeda-convert: unknown option --frobnicate"},
      {Path("missing.skd"), 2,
       "skeda-convert: can't read " + Path("missing.skd") + ": No such file or directory\n"},
      {Path("def.skd") + " " + Path("missing.txt"), 2,
       "skeda-convert: can't read " + Path("missing.txt") + ": No such file or directory\n"},
      {Path("def.skd") + " " + Path("folder"), 2,
       "skeda-convert: can't read " + Path("folder") + ": Is a directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments;
    EXPECT_EQ(outcome.err.substr(0, c.err.size()), c.err) << c.arguments;
    EXPECT_EQ(outcome.out, "") << c.arguments;
  }
  const Outcome help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, 46), "usage: skeda-convert [--lf] DEFINITION [INPUT]");
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "skeda-convert " SKEDA_VERSION "\n");
}

TEST_F(SkedaConvert, WithLfEachCrLfOfTheResultsIsALineFeed) {
  EXPECT_EQ(Run("--lf " + Path("def.skd"), "a\tb\n").out, "BEGIN\xC3\xA4\n1:[a|b]\nEND 2");
  // A result that ends in a lone CR, and a lead-out that starts with a lone LF: the CR LF they
  // make together comes in two writes. A lone CR anywhere else stays.
  MacroDefinition definition;
  definition.templates = {u"", u"<$1>", u"\nEND\r\n"};
  Put("split.skd", WriteDefinitionFile(definition));
  EXPECT_EQ(Run("--lf " + Path("split.skd"), "x\ny\r").out, "<x><y\r>\nEND\n");
  definition.templates = {u"", u"$1", u"\nEND"};
  Put("split.skd", WriteDefinitionFile(definition));
  EXPECT_EQ(Run("--lf " + Path("split.skd"), "x\ny\r").out, "xy\nEND");
  EXPECT_EQ(Run("--lf " + Path("split.skd"), "a\rb").out, "a\rb\nEND");
  EXPECT_EQ(Run(Path("split.skd"), "x\ny\r").out, "xy\r\nEND");
}

// A copy of the program in a folder of its own, whose definitions it finds by name.
TEST_F(SkedaConvert, FindsDefinitionsByNameInItsApplicationFolder) {
  const std::filesystem::path app = folder_ / "app";
  std::filesystem::create_directory(app);
  std::filesystem::copy_file(SKEDA_CONVERT, app / "skeda-convert");
  const std::string program = (app / "skeda-convert").string();
  MacroDefinition definition;
  definition.templates[kIteration] = u"named $1\r\n";
  Put("app/rows \u00e4.skd", WriteDefinitionFile(definition));
  definition.templates[kIteration] = u"Alpha $1\r\n";
  Put("app/Alpha.skd", WriteDefinitionFile(definition));
  // Without its extension this name is a single dot. The list below leaves it out, as it does the
  // file with another extension.
  Put("app/..skd", WriteDefinitionFile(definition));
  Put("app/notes.txt", "");

  const Outcome list = RunProgram(program, "--list");
  EXPECT_EQ(list.status, 0) << list.err;
  // The names come sorted, without their extension and in UTF-8, although "rows" was written
  // first.
  EXPECT_EQ(list.out, "Alpha\nrows \xC3\xA4\n");

  // The single quotes are for the shell, which would otherwise split the name at its space.
  const Outcome named = RunProgram(program, "'rows \xC3\xA4'", "x\ny\n");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, "named x\r\nnamed y\r\n");

  // A path wins over a name: the working directory holds a file "Alpha".
  Put("Alpha", Get("def.skd"));
  // The result has the form of def.skd and not "Alpha x", which tells the two apart. END 2 counts
  // x and the empty rest after its line end.
  EXPECT_EQ(RunProgram(program, "Alpha", "x\n").out, "BEGIN\xC3\xA4\r\n1:[x|]\r\nEND 2");

  const Outcome missing = RunProgram(program, "Beta", "x\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "skeda-convert: no file \"Beta\", and no definition \"Beta\" in " +
                             app.string() + " (skeda-convert --list names them)\n");
  EXPECT_EQ(missing.out, "");

  const Outcome help = RunProgram(program, "--help");
  EXPECT_NE(help.out.find("Definitions are looked up in " + app.string() + "\n"), std::string::npos)
      << help.out;
}

TEST_F(SkedaConvert, AFailedWriteIsNoSuccess) {
  // On Linux /dev/full can be opened, but writes to it fail for lack of space. The status is 1,
  // apart from the 2 of usage and read errors.
  const Outcome outcome = Run(Path("def.skd"), "a\r\n", "/dev/full");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "skeda-convert: can't write standard output: No space left on device\n");
}

}  // namespace
}  // namespace skeda
