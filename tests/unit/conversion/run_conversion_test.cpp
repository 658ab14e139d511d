/*
 * Drives RunConversion from input text to output through a context that ties a definition and
 * options to recording fakes. Tests set templates and options first, convert, and then compare
 * what reached the text box, the messages, the export or the receiving application. A second
 * fixture swaps the fake export for a real file, so that errors of the operating system show up in
 * the messages. Several tests also check which steps a failed run never got to, such as taking the
 * input.
 */
#include "conversion/run_conversion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fakes.h"
#include "platform/text_box.h"
#include "scratch_mount.h"

namespace skeda {
namespace {

class Run : public ::testing::Test, protected RecordedDesktop {
 protected:
  // Each template prints the iterator. The lead-in shows 0 whatever the start value is, and the
  // lead-out shows the value the last counted line left.
  Run() { definition.templates = {u"<$I>", u"[$1:$I]", u"</$I>"}; }

  // Runs a conversion over the input; hand-overs are recorded and answered from `answers`
  // (true once they run out).
  void Convert(Text input) {
    RunConversion(
        context, [&] { return input; },
        [&](const Text& text) {
          // The text is recorded before the answer is looked up, so a refused hand-over appears in
          // the list as well.
          handed_over.push_back(text);
          // The hook runs in the middle of a conversion, which lets a test edit the definition
          // between two lines.
          if (on_hand_over) on_hand_over();
          if (answers.empty()) return true;
          bool answer = answers.front();
          answers.erase(answers.begin());
          return answer;
        });
  }
  const Text& Output() const { return box.GetText(); }

  MacroDefinition definition;
  RunOptions options;
  // Members are initialised in the order of their declaration, so the definition and the options
  // have to stay above the context made from them.
  ConversionContext context = Context(definition, options);
  std::vector<Text> handed_over;
  std::vector<bool> answers;
  std::function<void()> on_hand_over;
};

TEST_F(Run, ExpandsLeadInLinesAndLeadOut) {
  struct Case {
    Text input;
    Text start;
    Text skip;
    Text output;
  };
  // A line without content prints nothing but still counts, so two empty lines before c give
  // [c:3]. Skipped lines do not count: with two of three skipped, c gets 1. For start 2.5 the
  // iterator begins at 1.5, rounded to 2, and the first line prints 3.
  const Case cases[] = {
      {u"", u"1", u"0", u"<0></0>"},
      {u"a\r\nb\r\n", u"1", u"0", u"<0>[a:1][b:2]</3>"},
      {u"a\r\nb", u"1", u"0", u"<0>[a:1][b:2]</2>"},
      {u"a\r\nb", u"5", u"0", u"<0>[a:5][b:6]</6>"},
      {u"a\r\nb\r\nc", u"1", u"2", u"<0>[c:1]</1>"},
      {u"a\r\nb", u"1", u"-1", u"<0>[a:1][b:2]</2>"},
      {u"\r\n\r\nc", u"1", u"0", u"<0>[c:3]</3>"},
      {u"  a  \r\n  b", u"1", u"0", u"<0>[a:1][  b:2]</2>"},
      // The start value minus one, rounded after the subtraction.
      {u"a", u"2.5", u"0", u"<0>[a:3]</3>"},
      {u"a", u"x", u"0", u"<0>[a:0]</0>"},
      // Beyond 16 bits: start and skip at the nearest limit, the iterator counts on.
      {u"a\r\nb", u"40000", u"0", u"<0>[a:32767][b:32768]</32768>"},
      {u"a\r\nb", u"-32768", u"0", u"<0>[a:-32768][b:-32767]</-32767>"},
      {u"a\r\nb", u"-99999", u"0", u"<0>[a:-32768][b:-32767]</-32767>"},
      {u"a\r\nb", u"1", u"99999", u"<0></0>"},
  };
  for (const Case& c : cases) {
    definition.iterator_start = c.start;
    definition.skip_lines = c.skip;
    // The old text has to be gone afterwards, which shows that a run replaces the content of the
    // box.
    box.SetText(u"old");
    Convert(c.input);
    EXPECT_EQ(Output(), c.output) << ToUtf8(c.input) << " start " << ToUtf8(c.start);
  }
  // Unreadable and out-of-range numbers are taken without a message.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Run, CutsLinesAtTheSeparatorSet) {
  struct Case {
    Text separators;
    bool tab;
    Text input;
    Text output;
  };
  definition.templates = {u"", u"[$1|$2]", u""};
  // With the flag off a tab cuts fields, so a and b share one result. With it on the tab ends the
  // line first, and $2 stays empty.
  const Case cases[] = {
      {u",;", false, u"x;y,z", u"[x|][y|][z|]"},
      {u"", false, u"a\tb\r\nc\td", u"[a|b][c|d]"},
      {u"", true, u"a\tb\r\nc\td", u"[a|][b|][c|][d|]"},
      {u"Q", false, u"aqbQc", u"[aqb|][c|]"},
  };
  for (const Case& c : cases) {
    definition.line_separators = c.separators;
    definition.tab_separates_lines = c.tab;
    Convert(c.input);
    EXPECT_EQ(Output(), c.output) << ToUtf8(c.input);
  }
}

TEST_F(Run, FixedLineFeedsLeadInAndLeadOut) {
  // Without an input line of their own, the lead-in and lead-out take $1 from a fixed text. It is
  // cut and recased like other lines: with a space as separator and upper case for field 1, DON'T
  // is left.
  definition.templates = {u"($1)", u"", u"($1)"};
  Convert(u"");
  EXPECT_EQ(Output(), u"(don't use fields here)(don't use fields here)");
  definition.field_separators = u" ";
  definition.case_modes[0] = CaseMode::kUpper;
  Convert(u"");
  EXPECT_EQ(Output(), u"(DON'T)(DON'T)");
}

TEST_F(Run, DistinctResultsDropRepeats) {
  definition.templates = {u"same", u"$1", u"same"};
  definition.distinct_results = true;
  // The lead-in result enters the list too, so the input line "same" and the equal lead-out are
  // both dropped. The comparison minds case, which keeps A beside a.
  Convert(u"a\r\nb\r\na\r\nA\r\nsame");
  EXPECT_EQ(Output(), u"sameabA");
  // Every run starts with an empty list.
  Convert(u"a");
  EXPECT_EQ(Output(), u"samea");
  definition.distinct_results = false;
  Convert(u"a\r\na");
  EXPECT_EQ(Output(), u"sameaasame");
}

TEST_F(Run, StopsTakingLinesPastTheOutputLimit) {
  definition.templates = {u"<", Text(1000, u'x') + u"$I", u">"};
  Text input;
  for (int i = 0; i < 100; ++i) input += u"line\r\n";
  Convert(input);
  ASSERT_EQ(messages.shown, std::vector<Text>{u"Overflow - please export to file!"});
  // Line 63 brings the box (1001 or 1002 characters a line) above 63000.
  EXPECT_NE(Output().find(u"x63>"), Text::npos);
  // The > found after 63 shows that the lead-out is still added once the lines have stopped.
  EXPECT_EQ(Output().find(u"x64"), Text::npos);
  EXPECT_GT(Output().size(), kOutputSizeLimit);
  EXPECT_EQ(busy.events, "show hide ");
}

TEST_F(Run, ExportWritesTheResultsExactlyAsUtf8) {
  options.export_to_file = true;
  // These characters take two, three and four bytes in UTF-8. The last one is a pair of 16-bit
  // units that must be encoded together.
  definition.templates = {u"\u00e4\r\n", u"$1\u20ac$I\r\n", u"\U0001F600"};
  box.SetText(u"old");
  Text input;
  // The 70 results come to more than 70000 characters, so the limit of the text box must not stop
  // an export.
  for (int i = 0; i < 70; ++i) input += Text(1000, u'y') + u"\r\n";
  Convert(input);
  std::string expected = "\xC3\xA4\r\n";
  for (int i = 1; i <= 70; ++i)
    expected += std::string(1000, 'y') + "\xE2\x82\xAC" + std::to_string(i) + "\r\n";
  expected += "\xF0\x9F\x98\x80";
  EXPECT_EQ(exports.bytes, expected);
  EXPECT_TRUE(exports.closed);
  EXPECT_EQ(Output(), u"");
  EXPECT_TRUE(messages.shown.empty());
  // The next run empties the file again.
  Convert(u"");
  EXPECT_EQ(exports.bytes, "\xC3\xA4\r\n\xF0\x9F\x98\x80");
}

TEST_F(Run, ExportFileThatCannotBeCreatedEndsTheRun) {
  options.export_to_file = true;
  exports.open_failure = "Permission denied";
  box.SetText(u"kept");
  bool input_taken = false;
  RunConversion(
      context,
      [&] {
        input_taken = true;
        return Text(u"a");
      },
      [](const Text&) { return true; });
  EXPECT_EQ(messages.shown, std::vector<Text>{u"can't create /app/macro.txt: Permission denied"});
  EXPECT_EQ(Output(), u"kept");
  // The export is opened before the input is asked for, so a failure there leaves the box and the
  // busy display untouched.
  EXPECT_FALSE(input_taken);
  EXPECT_EQ(busy.events, "");
}

// The export into a real file, on a small file system of the test's own.
class RealExport : public Run {
 protected:
  // The process id in the folder name keeps test processes that run at the same time apart.
  RealExport()
      : folder_(std::filesystem::temp_directory_path() /
                ("skeda-export-" + std::to_string(::getpid()))),
        path_((folder_ / kExportFileName).string()) {
    std::filesystem::create_directories(folder_);
    options.export_to_file = true;
  }
  ~RealExport() override {
    // The mount goes first, because a folder that is still a mount point cannot be removed.
    mount_.reset();
    std::filesystem::remove_all(folder_);
  }
  // Mounts a 64 KiB file system at the folder; false (the test skips) when it cannot.
  bool Mount() {
    mount_ = std::make_unique<ScratchMount>(folder_.string(), 64 * 1024);
    return mount_->failure().empty();
  }
  // Hides the Convert of the base class, which would send the export to the fake. Hand-overs are
  // accepted and not recorded.
  void Convert(Text input) {
    RunConversion(
        real_, [&] { return input; }, [](const Text&) { return true; });
  }
  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  std::filesystem::path folder_;
  std::string path_;
  std::unique_ptr<ScratchMount> mount_;
  RealFileSystem files_;
  ExportFileDestination destination_{files_, path_};
  // Shares everything but the destination with the base fixture, so its recorded messages can be
  // checked here too. The destination, and the path and file system it is made from, have to be
  // declared above.
  ConversionContext real_{definition, options, distinct, box, messages, focus, busy, destination_};
};

TEST_F(RealExport, EveryRunEmptiesTheFile) {
  Convert(u"a\r\nb");
  EXPECT_EQ(Read(), "<0>[a:1][b:2]</2>");
  Convert(u"");
  EXPECT_EQ(Read(), "<0></0>");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RealExport, AFileThatCannotBeCreatedEndsTheRun) {
  if (!Mount()) GTEST_SKIP() << mount_->failure();
  mount_->MakeReadOnly();
  box.SetText(u"kept");
  Convert(u"a");
  EXPECT_EQ(messages.shown,
            std::vector<Text>{u"can't create " + FromUtf8(path_) + u": Read-only file system"});
  EXPECT_EQ(Output(), u"kept");
  EXPECT_EQ(busy.events, "");
}

TEST_F(RealExport, AFullDiskIsReportedAtTheEnd) {
  if (!Mount()) GTEST_SKIP() << mount_->failure();
  Text input;
  // A line prints at least 104 bytes, so 2000 lines need more than 200000, far beyond the 65536 of
  // the mounted file system. Many writes come after the disk is full, yet one message is expected.
  for (int i = 0; i < 2000; ++i) input += Text(100, u'x') + u"\r\n";
  Convert(input);
  EXPECT_EQ(messages.shown,
            std::vector<Text>{u"can't write " + FromUtf8(path_) + u": No space left on device"});
  EXPECT_EQ(busy.events, "show hide ");
}

TEST_F(Run, ExportWriteFailureIsReportedAtTheEnd) {
  options.export_to_file = true;
  exports.write_failure = "No space left on device";
  Convert(u"a");
  EXPECT_EQ(messages.shown,
            std::vector<Text>{u"can't write /app/macro.txt: No space left on device"});
  // The file could be opened, so the busy display came up, and it has to go away in spite of the
  // failed write.
  EXPECT_EQ(busy.events, "show hide ");
}

TEST_F(Run, DirectModeHandsOverAfterEveryLine) {
  options.send_directly = true;
  definition.target_application = u"Editor";
  definition.templates = {u"<in>", u"[$1]", u"</out>"};
  Convert(u"a\r\n\r\nb");
  // The lead-in waits in the box and leaves with the first line. The empty line is handed over as
  // empty text, and the lead-out goes last on its own.
  EXPECT_EQ(handed_over, (std::vector<Text>{u"<in>[a]", u"", u"[b]", u"</out>"}));
  EXPECT_EQ(Output(), u"");

  handed_over.clear();
  definition.skip_lines = u"1";
  Convert(u"a\r\nb");
  // The skipped line causes a hand-over as well, so the lead-in leaves without a line result.
  EXPECT_EQ(handed_over, (std::vector<Text>{u"<in>", u"[b]", u"</out>"}));
}

TEST_F(Run, FailedHandOverDropsTheRestAndTypesTheUnsentTextAgain) {
  options.send_directly = true;
  definition.target_application = u"Editor";
  definition.templates = {u"<in>", u"[$1]", u"</out>"};
  answers = {true, false, false};
  Convert(u"a\r\nb\r\nc");
  // The refusal of [b] ends the lines, so c is never converted. The text stays in the box, the
  // lead-out joins it, and both are offered once more; after the second refusal they remain there.
  EXPECT_EQ(handed_over, (std::vector<Text>{u"<in>[a]", u"[b]", u"[b]</out>"}));
  EXPECT_EQ(Output(), u"[b]</out>");

  handed_over.clear();
  // Here the second offer is accepted, which empties the box.
  answers = {false, true};
  Convert(u"a\r\nb");
  EXPECT_EQ(handed_over, (std::vector<Text>{u"<in>[a]", u"<in>[a]</out>"}));
  EXPECT_EQ(Output(), u"");
}

TEST_F(Run, EditsDuringAHandOverTakeEffectForTheFollowingLines) {
  options.send_directly = true;
  definition.target_application = u"Editor";
  definition.templates = {u"", u"[$1]", u""};
  on_hand_over = [&] {
    definition.templates[1] = u"{$1}";
    definition.line_separators = u",";  // taken once at the start of the run
  };
  Convert(u"a\r\nb,c\r\nd");
  // The first line was expanded before the hook ran and keeps the old template. The comma cuts
  // nothing, since the separators had been read already.
  EXPECT_EQ(handed_over, (std::vector<Text>{u"[a]", u"{b,c}", u"{d}", u""}));
}

TEST_F(Run, DirectModeWithoutTargetDoesNothing) {
  options.send_directly = true;
  // Export is switched on as well, so that the count of 0 below proves the target name is checked
  // before the file is opened.
  options.export_to_file = true;
  box.SetText(u"kept");
  bool input_taken = false;
  RunConversion(
      context,
      [&] {
        input_taken = true;
        return Text(u"a");
      },
      [](const Text&) { return true; });
  EXPECT_EQ(messages.shown,
            std::vector<Text>{u"please enter name of receiving application (see taskbar)!"});
  EXPECT_EQ(focus.targets, std::vector<FocusTarget>{FocusTarget::kTargetApplication});
  EXPECT_EQ(Output(), u"kept");
  EXPECT_EQ(exports.opened, 0);
  EXPECT_FALSE(input_taken);
  EXPECT_EQ(busy.events, "");
}

}  // namespace
}  // namespace skeda
