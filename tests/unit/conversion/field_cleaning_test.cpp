/*
 * Walks tables of literal input and expected output through the steps that turn a raw field into
 * final text. CleanField takes off one quote at either end and then drops line feeds, WordCase
 * recases text around delimiters, and ApplyCaseMode picks a conversion by mode. A failing row
 * prints its input as UTF-8, or its mode as a number.
 */
#include "conversion/field_cleaning.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

TEST(CleanField, RemovesOuterQuotesThenLineFeeds) {
  struct Case {
    Text field;
    Text cleaned;
  };
  // The two ends are handled apart, so "abc loses its single quote, while doubled quotes inside a
  // field stay doubled.
  const Case cases[] = {
      {u"\"abc\"", u"abc"},
      {u"\"\"", u""},
      {u"\"", u""},
      {u"a\"\"b", u"a\"\"b"},
      {u"\"a\"\"b\"", u"a\"\"b"},
      {u"\"abc", u"abc"},
      {u"abc\"", u"abc"},
      // The quote tests look at the field before its line feeds go.
      {u"\n\"abc\"", u"\"abc"},
      {u"\"abc\"\n", u"abc\""},
      {u"line one\nline two", u"line oneline two"},
      {u"\n\n", u""},
      {u" a ", u" a "},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanField(c.field), c.cleaned) << ToUtf8(c.field);
}

TEST(WordCase, CapitalisesAfterEachDelimiter) {
  struct Case {
    Text text;
    Text word_case;
  };
  // An apostrophe or a tab starts no new word. A pair outside 16 bits fills the word start, so the
  // umlauts after it become small.
  const Case cases[] = {
      {u"hello WORLD-wide_web.x", u"Hello World-Wide_Web.X"},
      {u"o'neil", u"O'neil"},
      {u"1st PLACE", u"1st Place"},
      {u"a,b c", u"A,B C"},
      {u"--x", u"--X"},
      {u"", u""},
      {u"\u00e4RGER \u00fcBER stra\u00dfe", u"\u00c4rger \u00dcber Stra\u00dfe"},
      {u"\u00dfe", u"SSe"},
      {u"\U0001D41A\u00c4\u00c4", u"\U0001D41A\u00e4\u00e4"},
      {u"\u03a3\u039f\u03a6\u039f\u03a3", u"\u03a3\u03bf\u03c6\u03bf\u03c2"},
      {u"tab\tSTAYS", u"Tab\tstays"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordCase(c.text), c.word_case) << ToUtf8(c.text);
}

TEST(ApplyCaseMode, FollowsTheMode) {
  struct Case {
    CaseMode mode;
    Text converted;
  };
  // Modes outside the enum, here 4 and -1, leave the text as kDont does.
  const Case cases[] = {
      {CaseMode::kDont, u"m\u00fcller-L\u00dcDENSCHEID x"},
      {CaseMode::kWord, u"M\u00fcller-L\u00fcdenscheid X"},
      {CaseMode::kLower, u"m\u00fcller-l\u00fcdenscheid x"},
      {CaseMode::kUpper, u"M\u00dcLLER-L\u00dcDENSCHEID X"},
      {static_cast<CaseMode>(4), u"m\u00fcller-L\u00dcDENSCHEID x"},
      {static_cast<CaseMode>(-1), u"m\u00fcller-L\u00dcDENSCHEID x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyCaseMode(u"m\u00fcller-L\u00dcDENSCHEID x", c.mode), c.converted)
        << static_cast<int>(c.mode);
  }
}

}  // namespace
}  // namespace skeda
