#include "base/line_ends.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

TEST(LineEnds, IncomingLfBecomesCrLfOutsideQuotedCells) {
  struct Case {
    Text in;
    Text out;
  };
  const Case cases[] = {
      {u"a\nb\n", u"a\r\nb\r\n"},
      {u"a\r\nb", u"a\r\nb"},
      {u"a\rb", u"a\rb"},
      {u"\n\n", u"\r\n\r\n"},
      // A spreadsheet cell with a line break keeps it.
      {u"x\t\"two\nlines\"\ty\n", u"x\t\"two\nlines\"\ty\r\n"},
      {u"\"a\nb\"\n\"c\"\n", u"\"a\nb\"\r\n\"c\"\r\n"},
      {u"\"say \"\"hi\"\"\nnow\"", u"\"say \"\"hi\"\"\nnow\""},
      // Quotes that do not form a cell are ordinary characters.
      {u"printf(\"a\\n\");\nx", u"printf(\"a\\n\");\r\nx"},
      {u"\"open\nnever closed\n", u"\"open\r\nnever closed\r\n"},
      {u"\"a\nb\"c\n", u"\"a\r\nb\"c\r\n"},
      {u"x\"a\nb\"\n", u"x\"a\r\nb\"\r\n"},
      {u"", u""},
      {u"\u00e4\"\u20ac\n\"\n\u00fc", u"\u00e4\"\u20ac\r\n\"\r\n\u00fc"},
      {u"\"\u00e4\n\u20ac\"\n", u"\"\u00e4\n\u20ac\"\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToSystemLineEnds(c.in), c.out) << ToUtf8(c.in);
    // The rule gives the same on the bytes, in UTF-8 and in Windows-1252.
    EXPECT_EQ(ToSystemLineEnds(ToUtf8(c.in)), ToUtf8(c.out)) << ToUtf8(c.in);
    if (auto ansi = ToWindows1252(c.in)) {
      EXPECT_EQ(ToSystemLineEnds(*ansi), *ToWindows1252(c.out)) << ToUtf8(c.in);
    }
  }
}

TEST(LineEnds, OutgoingCrLfBecomesLf) {
  EXPECT_EQ(ToLinuxLineEnds(u"a\r\nb\r\n"), u"a\nb\n");
  EXPECT_EQ(ToLinuxLineEnds(u"a\rb\nc\r"), u"a\rb\nc\r");
  EXPECT_EQ(ToLinuxLineEnds(u"\r\r\n"), u"\r\n");
}

}  // namespace
}  // namespace skeda
