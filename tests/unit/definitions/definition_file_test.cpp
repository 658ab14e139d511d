/*
 * Checks the text format that stores a macro definition: key lines for constants, case modes and
 * settings, then three template sections. Writing is compared byte for byte, reading rule by rule,
 * and round trips by the equality of whole records. Reading changes a record in place, so what the
 * bytes do not mention keeps its earlier value. The writer chooses between two encodings and the
 * reader has to recognise the choice from the bytes alone, which is why the encoding tests use
 * both directions.
 */
#include "definitions/definition_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace skeda {
namespace {

// Every member differs from a new record, so a member lost in saving is noticed. The constants
// include outer spaces, an empty one and a colon, the character that also ends a key.
MacroDefinition Full() {
  MacroDefinition d;
  d.constants = {u"alpha", u" spaced ", u"", u"d", u"e", u"f", u"g:h"};
  d.case_modes = {CaseMode::kDont, CaseMode::kWord, CaseMode::kLower, CaseMode::kUpper,
                  CaseMode::kDont, CaseMode::kDont, CaseMode::kUpper};
  d.iterator_start = u"10";
  d.skip_lines = u"2";
  d.field_separators = u";,";
  d.line_separators = u"|";
  d.tab_separates_lines = true;
  d.distinct_results = true;
  d.target_application = u"Editor";
  d.templates = {u"BEGIN", u"INSERT $1;\r\n  -- $I", u"END\r\n"};
  return d;
}

// Starts from a new record, so the result shows just what the bytes set.
MacroDefinition Read(std::string_view bytes) {
  MacroDefinition d;
  ReadDefinitionFile(bytes, d);
  return d;
}

TEST(WriteDefinitionFile, WritesEveryLineInOrder) {
  const std::string kConstantsOfReset = "A:\r\nB:\r\nC:\r\nD:\r\nE:\r\nF:\r\nG:\r\n";
  const std::string kCasesOfReset = "1:0\r\n2:0\r\n3:0\r\n4:0\r\n5:0\r\n6:0\r\n7:0\r\n";
  // The settings I, V, S and L are written even when empty, while T, Z and P appear only when they
  // are set.
  EXPECT_EQ(WriteDefinitionFile(MacroDefinition{}),
            kConstantsOfReset + kCasesOfReset +
                "I:1\r\nV:0\r\nS:\r\nL:\r\n[Text1]\r\n\r\n[Text2]\r\n\r\n[Text3]\r\n\r\n");
  // One CR LF is added after each template and one is taken off in reading. END with its own line
  // end is therefore followed by two, and gets its own back.
  EXPECT_EQ(WriteDefinitionFile(Full()),
            "A:alpha\r\nB: spaced \r\nC:\r\nD:d\r\nE:e\r\nF:f\r\nG:g:h\r\n"
            "1:0\r\n2:1\r\n3:2\r\n4:3\r\n5:0\r\n6:0\r\n7:3\r\n"
            "I:10\r\nV:2\r\nS:;,\r\nL:|\r\nT:|\r\nZ:\r\nP:Editor\r\n"
            "[Text1]\r\nBEGIN\r\n[Text2]\r\nINSERT $1;\r\n  -- $I\r\n[Text3]\r\nEND\r\n\r\n");
}

TEST(DefinitionFile, ReadsBackWhatItWrote) {
  // Leaves T: in the file without Z: and P:, so that the optional lines are shown not to depend on
  // one another.
  MacroDefinition tab_only = Full();
  tab_only.distinct_results = false;
  tab_only.target_application.clear();
  for (const MacroDefinition& d : {MacroDefinition{}, Full(), tab_only}) {
    EXPECT_EQ(Read(WriteDefinitionFile(d)), d) << WriteDefinitionFile(d);
  }
}

TEST(DefinitionFile, TemplatesLoseOnlyLeadingEmptyLinesAndLoneCarriageReturns) {
  struct Case {
    Text written;
    Text read;
  };
  // Line ends before the first text of a template are skipped, so one made of nothing else comes
  // back empty. A lone CR counts as a line end and returns as CR LF. A lone LF stays text, because
  // the file has CRs elsewhere.
  const Case cases[] = {
      {u"\r\nabc", u"abc"}, {u"\r\n\r\n", u""},   {u"a\r\n\r\nb\r\n\r\n", u"a\r\n\r\nb\r\n\r\n"},
      {u"a\nb", u"a\nb"},   {u"a\rb", u"a\r\nb"},
  };
  for (const Case& c : cases) {
    MacroDefinition d;
    d.templates = {c.written, c.written, c.written};
    const MacroDefinition back = Read(WriteDefinitionFile(d));
    for (const Text& t : back.templates) EXPECT_EQ(t, c.read) << ToUtf8(c.written);
  }
}

TEST(ReadDefinitionFile, FollowsTheLineRules) {
  struct Case {
    const char* what;
    std::string bytes;
    // Edits a new record into the expected one, so a row names only what its bytes change.
    std::function<void(MacroDefinition&)> expect;
  };
  const Case cases[] = {
      {"only the iteration section", "[Text2]\r\nline 1\r\nline 2\r\n",
       [](MacroDefinition& d) { d.templates[kIteration] = u"line 1\r\nline 2"; }},
      {"markers in any case, only the sixth character counts",
       "[TEXT1]\r\na\r\n[tExT3]xyz\r\nc\r\n[text2\r\nb\r\n",
       [](MacroDefinition& d) {
         // In "[TEXT1]" the sixth character is the 1. What stands after it is ignored, and so is a
         // missing bracket.
         d.templates = {u"a", u"b", u"c"};
       }},
      {"a first unnamed marker opens the iteration, a later one the lead-in",
       "[Text]\r\nx\r\n[Text4]\r\ny\r\n[text\r\nz\r\n",
       [](MacroDefinition& d) {
         // "[Text]" comes first and opens the iteration, while "[Text4]" and "[text" both lead to
         // the lead-in. A section that is opened again is continued, so y and z are joined by a CR
         // LF.
         d.templates = {u"y\r\nz", u"x", u""};
       }},
      {"sections in any order", "[Text2]\r\nb\r\n[Text3]\r\nc\r\n[Text1]\r\na\r\n",
       [](MacroDefinition& d) {
         d.templates = {u"a", u"b", u"c"};
       }},
      {"key letters in either case",
       "i:5\r\nv:2\r\ns:;\r\nl:|\r\np:Term\r\na:Hello\r\nB: Hello\r\n",
       [](MacroDefinition& d) {
         d.iterator_start = u"5";
         d.skip_lines = u"2";
         d.field_separators = u";";
         d.line_separators = u"|";
         d.target_application = u"Term";
         d.constants[0] = u"Hello";
         d.constants[1] = u" Hello";
       }},
      {"the later line of a key wins", "A:first\r\nA:second\r\n",
       [](MacroDefinition& d) { d.constants[0] = u"second"; }},
      {"case modes only as whole numbers 0 to 3",
       "1:5\r\n2:-1\r\n3:x\r\n4:3\r\n5: 2 \r\n6:\r\n7:1.0\r\n6:+1\r\n6:99999999999\r\n",
       [](MacroDefinition& d) {
         // Spaces around the number and a plus sign are accepted. A refused value changes nothing:
         // field 6 gets word case from +1 and keeps it when 99999999999 follows.
         d.case_modes[3] = CaseMode::kUpper;
         d.case_modes[4] = CaseMode::kLower;
         d.case_modes[5] = CaseMode::kWord;
       }},
      {"T: with any text and t: alone set the flag; L: gives the separators", "T:abc\r\nL:;\r\n",
       [](MacroDefinition& d) {
         // The text after T: does not end up among the separators; the mere presence of the line
         // sets the flag.
         d.tab_separates_lines = true;
         d.line_separators = u";";
       }},
      {"t: alone and z: with text", "t:\r\nz:anything\r\n",
       [](MacroDefinition& d) {
         d.tab_separates_lines = true;
         d.distinct_results = true;
       }},
      {"lines that are no key lines are ignored", "\r\n# note\r\nx:1\r\nA\r\n8:1\r\n::\r\n",
       [](MacroDefinition&) {}},
      {"key lines after a marker are template text", "[Text1]\r\nA:x\r\nZ:\r\n",
       [](MacroDefinition& d) { d.templates[kLeadIn] = u"A:x\r\nZ:"; }},
      {"a lone CR ends a line", "A:a\rB:b\r\n",
       [](MacroDefinition& d) {
         d.constants = {u"a", u"b"};
       }},
      {"a lone LF stays in the line", "A:a\nb\r\n[Text2]\r\nc\nd\r\n",
       [](MacroDefinition& d) {
         // The CRs elsewhere in the file make LF ordinary text, in key lines and in templates
         // alike.
         d.constants[0] = u"a\nb";
         d.templates[kIteration] = u"c\nd";
       }},
      {"a file without CR ends its lines at LF", "A:a\nB:b\n[Text2]\nc\n",
       [](MacroDefinition& d) {
         // With no CR in the whole file, LF takes over as the line end.
         d.constants = {u"a", u"b"};
         d.templates[kIteration] = u"c";
       }},
      {"a last line without a line end", "[Text2]\r\nc",
       [](MacroDefinition& d) { d.templates[kIteration] = u"c"; }},
      {"a byte-order mark in front",
       "\xEF\xBB\xBF"
       "A:\xC3\xA4\r\n",
       [](MacroDefinition& d) { d.constants[0] = u"ä"; }},
      {"an empty file", "", [](MacroDefinition&) {}},
  };
  for (const Case& c : cases) {
    MacroDefinition expected;
    c.expect(expected);
    EXPECT_EQ(Read(c.bytes), expected) << c.what;
  }
}

TEST(ReadDefinitionFile, SetsOnlyWhatTheFileMentions) {
  MacroDefinition d = Full();
  ReadDefinitionFile("A:new\r\n", d);
  MacroDefinition expected = Full();
  expected.constants[0] = u"new";
  EXPECT_EQ(d, expected);
}

TEST(DefinitionFileEncoding, Windows1252WhenEverythingFitsElseUtf8) {
  MacroDefinition western;
  western.constants[0] = u"ä€";
  const std::string western_bytes = WriteDefinitionFile(western);
  // In Windows-1252 these two characters are the single bytes E4 and 80.
  EXPECT_TRUE(western_bytes.starts_with("A:\xE4\x80\r\n"));

  MacroDefinition greek = western;
  greek.templates[kIteration] = u"Ω";
  const std::string greek_bytes = WriteDefinitionFile(greek);
  // One character outside Windows-1252, here in a template, switches the whole file, so the
  // constant now takes two and three bytes.
  EXPECT_TRUE(greek_bytes.starts_with("A:\xC3\xA4\xE2\x82\xAC\r\n"));
  EXPECT_NE(greek_bytes.find("[Text2]\r\n\xCE\xA9\r\n"), std::string::npos);

  // Its Windows-1252 bytes C3 A9 would read back as the UTF-8 of "é".
  MacroDefinition mojibake;
  mojibake.constants[0] = u"Ã©";
  EXPECT_TRUE(WriteDefinitionFile(mojibake).starts_with("A:\xC3\x83\xC2\xA9\r\n"));

  for (const MacroDefinition& d : {western, greek, mojibake}) {
    EXPECT_EQ(Read(WriteDefinitionFile(d)), d);
  }
}

TEST(DefinitionFileEncoding, ReadsWindows1252AndUtf8Files) {
  // The literal is split because a \x escape takes in all hex digits that follow, and the e would
  // become part of it.
  EXPECT_EQ(Read("A:Gr\xFC\xDF"
                 "e \x80\r\n")
                .constants[0],
            u"Grüße €");
  EXPECT_EQ(Read("A:Gr\xC3\xBC\xC3\x9F"
                 "e\r\n")
                .constants[0],
            u"Grüße");
  // Not UTF-8 as a whole: every byte is Windows-1252, the unassigned ones included.
  EXPECT_EQ(Read("A:\xC3\xBC\x81\x8D\x8F\x90\x9D\r\n").constants[0],
            u"Ã¼\u0081\u008D\u008F\u0090\u009D");
  // The length is given because a plain C string would end at the zero byte. The seven are A, the
  // colon, a, zero, b, CR and LF.
  EXPECT_EQ(Read(std::string("A:a\0b\r\n", 7)).constants[0], Text(u"a\0b", 3));
}

// Any bytes at all read into a record that survives its own save unchanged.
TEST(DefinitionFileEncoding, GarbageReadsIntoARecordThatSavesFaithfully) {
  // Beginnings that look like markers and keys lead the random bytes into the line rules; pure
  // noise would mostly be ignored.
  const std::string fragments[] = {"[Text1]", "[TEXT3]", "[text", "A:", "g:", "1:", "3: 2",
                                   "T:",      "z:",      "P:",    "I:", "",   "x"};
  using namespace std::string_literals;
  // The s suffix keeps the bytes after the zero, where a C string would stop.
  const std::string bytes = "\r\n\r\n\n\r\0 :[]$\x80\x81\xC3\xA4\xA9\xE2\x82\xEF\xBB\xBF\xFF"s;
  // The fixed seed repeats the same files on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  // Returns an index from 0 to n - 1, so n must not be 0. A file thus gets at most 11 lines, each
  // with up to 5 random bytes.
  auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 2000; ++round) {
    std::string file;
    for (std::size_t line = pick(12); line > 0; --line) {
      file += fragments[pick(std::size(fragments))];
      for (std::size_t n = pick(6); n > 0; --n) file += bytes[pick(bytes.size())];
    }
    const MacroDefinition once = Read(file);
    // The first reading may drop or change bytes. From then on the record has to stay the same
    // through a save and a second reading.
    ASSERT_EQ(Read(WriteDefinitionFile(once)), once) << testing::PrintToString(file);
  }
}

}  // namespace
}  // namespace skeda
