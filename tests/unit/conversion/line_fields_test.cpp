/*
 * Cuts single lines into nine numbered fields at tabs and at a given separator set, with a case
 * mode for each of the first seven. Cut fills the object and returns whether the line has content;
 * the fields are read back afterwards, and a further Cut replaces them all.
 */
#include "conversion/line_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace skeda {
namespace {

// Empty fields at the end are dropped, so a table row lists its fields only up to the last one
// with text.
std::vector<Text> Fields(const LineFields& fields) {
  std::vector<Text> texts;
  for (int n = 1; n <= 9; ++n) texts.emplace_back(fields.Field(n));
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  return texts;
}

TEST(LineFields, CutAtTabsAndFieldSeparators) {
  struct Case {
    Text line;
    Text separators;
    std::vector<Text> fields;
    bool has_content;
  };
  // Text in fields 8 and 9 alone is no content, nor are fields that cleaning leaves empty.
  // Whatever follows the ninth field is lost.
  const Case cases[] = {
      {u"a\tb\tc", u"", {u"a", u"b", u"c"}, true},
      {u"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
       u"",
       {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"},
       true},
      {u"a\t", u"", {u"a"}, true},
      {u" a \t b ", u"", {u" a ", u" b "}, true},
      {u"\t\t\t\t\t\t\t8\t9", u"", {u"", u"", u"", u"", u"", u"", u"", u"8", u"9"}, false},
      {u"\t\"\"\t\n\t\"", u"", {}, false},
      {u"", u"", {}, false},
      {u"x;y,z\tw", u",;", {u"x", u"y", u"z", u"w"}, true},
      {u"aXbxc", u"x", {u"aXb", u"c"}, true},
      {u"don't use fields here", u" ", {u"don't", u"use", u"fields", u"here"}, true},
      // Fields 8 and 9 stay as cut, quotes and line feeds included.
      {u"1\t2\t3\t4\t5\t6\t7\t\"8\n\"\t\"9",
       u"",
       {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"\"8\n\"", u"\"9"},
       true},
  };
  for (const Case& c : cases) {
    LineFields fields;
    std::array<CaseMode, 7> modes{};
    EXPECT_EQ(fields.Cut(c.line, c.separators, modes), c.has_content) << ToUtf8(c.line);
    EXPECT_EQ(Fields(fields), c.fields) << ToUtf8(c.line);
  }
}

TEST(LineFields, CaseModesApplyToTheirFieldOnly) {
  LineFields fields;
  std::array<CaseMode, 7> modes{CaseMode::kUpper, CaseMode::kWord,  CaseMode::kDont,
                                CaseMode::kLower, CaseMode::kLower, CaseMode::kLower,
                                CaseMode::kLower};
  // KL and MN land in fields 8 and 9, which have no mode, and so keep their capitals.
  ASSERT_TRUE(fields.Cut(u"ab\tcd EF\tGh\tIJ\t\t\t\tKL\tMN", u"", modes));
  EXPECT_EQ(Fields(fields),
            (std::vector<Text>{u"AB", u"Cd Ef", u"Gh", u"ij", u"", u"", u"", u"KL", u"MN"}));
  // The fields of a previous line never leak into a shorter one.
  ASSERT_TRUE(fields.Cut(u"x", u"", modes));
  EXPECT_EQ(Fields(fields), std::vector<Text>{u"X"});
}

}  // namespace
}  // namespace skeda
