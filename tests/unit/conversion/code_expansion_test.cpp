#include "conversion/code_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace skeda {
namespace {

struct Expansion {
  Text line;
  std::array<Text, 7> constants;
  std::int64_t iterator = 0;

  Text Of(TextView template_text) const {
    LineFields fields;
    fields.Cut(line, u"", {});
    CodeExpander expander;
    return expander.Expand(template_text, CodeValues{fields, constants, iterator});
  }
};

TEST(ReplaceCode, PutsTheValueForDollarAndTheNextCharacter) {
  EXPECT_EQ(ReplaceCode(u"ab$1cd", 3, u"XY"), u"abXYcd");
  EXPECT_EQ(ReplaceCode(u"$1", 1, u""), u"");
  EXPECT_EQ(ReplaceCode(u"ab$1", 3, u"X"), u"abX");
  EXPECT_EQ(ReplaceCode(u"ab$", 3, u" "), u"ab ");
}

TEST(PadToTabStop, MovesTheNextCharacterToAMultipleOfEight) {
  struct Case {
    Text text;
    std::size_t p;
    Text padded;
  };
  const Case cases[] = {
      {u"$Tx", 1, u"        x"},
      {u"1234567$Tx", 8, u"1234567 x"},
      {u"12345678$Tx", 9, u"12345678        x"},
      {u"ab\r\ncd$T", 7, u"ab\r\ncd  "},
  };
  for (const Case& c : cases) EXPECT_EQ(PadToTabStop(c.text, c.p), c.padded) << ToUtf8(c.text);
}

TEST(CodeExpander, ReplacesEveryCode) {
  Expansion e{u"f1\tf2\t\t\t\t\t\tf8\tf9", {u"  alpha  ", u"b", u"c", u"d", u"e", u"f", u"g"}, 7};
  struct Case {
    Text template_text;
    Text expanded;
  };
  const Case cases[] = {
      {u"<$1|$2|$3|$8|$9>", u"<f1|f2||f8|f9>"},
      {u"$A$B$C$D$E$F$G", u"alphabcdefg"},
      {u"$a$b$g", u"alphabg"},
      {u"$I $i", u"7 7"},
      {u"x$Sy$sz", u"x\ty\tz"},
      {u"$0|$H|$Z|$$|$ |$", u" | | | | | "},
      {u"a$\r\nb", u"a \nb"},
      {u"$$1", u" 1"},
      {u"no codes", u"no codes"},
      {u"", u""},
      {u"$T|", u"        |"},
      {u"1234567$T|", u"1234567 |"},
      {u"12345678$t|", u"12345678        |"},
      {u"ab\r\n$T|", u"ab\r\n    |"},
      {u"$1$T|", u"f1      |"},
      // A "$" takes the whole character behind it, also one written as a surrogate pair.
      {u"$\U0001F600x", u" x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(e.Of(c.template_text), c.expanded) << ToUtf8(c.template_text);
}

TEST(CodeExpander, ReadsInsertedTextForCodes) {
  // Fields: 1 "$B|v$", 2 " $", 3 "$".
  Expansion e{u"$B|v$\t $\t$", {u"[$1]", u" x ", u"$I$T!", u"", u"", u"", u""}, -3};
  struct Case {
    Text template_text;
    Text expanded;
  };
  const Case cases[] = {
      // The "$" at the end of field 1 takes the "]" behind its code.
      {u"$A", u"[x|v "}, {u"$1", u"x|v "}, {u"$C", u"-3      !"},
      {u"$2", u"  "},    {u"$3I", u"-3"},  {u"$3", u" "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e.Of(c.template_text), c.expanded) << ToUtf8(c.template_text);
  }
}

TEST(CodeExpander, GivesTheSameFromLineToLineAsAFreshOne) {
  // One expander keeps its buffers, the template's codes and the iterator's digits between
  // calls; lines that change the template, insert codes or move the iterator in steps other
  // than one must come out as a fresh expander gives them.
  struct Step {
    Text line;
    Text template_text;
    std::int64_t iterator;
  };
  const Step steps[] = {
      {u"a\tb", u"<$1|$2> $I", 8},
      {u"c\td", u"<$1|$2> $I", 9},
      {u"$2\tx", u"<$1|$2> $I", 10},
      {u"e", u"$1", 99},
      {u"f$1", u"$1", 100},
      {u"g", u"$1$I.", 999},
      {u"h", u"$1$I.", 1000},
      {u"i", u"$1$I$", -1},
      {u"j", u"$1$I", 0},
      {u"k", u"$1$I", 1},
      {u"l\t$T", u"$2$1$I", 9223372036854775807},
      {u"m", u"", 1},
      {u"n", u"$", 2},
  };
  LineFields fields;
  CodeExpander expander;
  const std::array<Text, 7> constants{u"$1", u"", u"", u"", u"", u"", u""};
  for (const Step& step : steps) {
    Expansion fresh{step.line, constants, step.iterator};
    fields.Cut(step.line, u"", {});
    EXPECT_EQ(expander.Expand(step.template_text, CodeValues{fields, constants, step.iterator}),
              fresh.Of(step.template_text))
        << ToUtf8(step.line) << " " << ToUtf8(step.template_text) << " " << step.iterator;
  }
}

// The expansion step by step on the whole text, as the rules say it: each code is replaced
// where it stands, text inserted for a field or a constant is read from its start, anything
// else is read on behind it; the bound is looked at after each replacement.
Text ExpandLiterally(Text text, const LineFields& fields, const std::array<Text, 7>& constants,
                     std::int64_t iterator, ExpansionBound bound) {
  const std::size_t limit = std::max(bound.length, text.size());
  std::size_t from = 0;
  std::size_t replacements = 0;
  for (;;) {
    const std::size_t dollar = text.find(u'$', from);
    if (dollar == Text::npos) return text;
    std::size_t code_length = 0;
    char32_t code = 0;
    if (dollar + 1 < text.size()) {
      code = text[dollar + 1];
      code_length = 1;
      if (IsHighSurrogate(text[dollar + 1]) && dollar + 2 < text.size() &&
          IsLowSurrogate(text[dollar + 2])) {
        code = 0x10000 + ((code - 0xD800) << 10) + (text[dollar + 2] - 0xDC00);
        code_length = 2;
      }
    }
    const char32_t letter = code >= U'a' && code <= U'z' ? code - 32 : code;
    Text value;
    bool read_again = false;
    if (letter >= U'1' && letter <= U'9') {
      value = fields.Field(static_cast<int>(letter - U'0'));
      read_again = true;
    } else if (letter >= U'A' && letter <= U'G') {
      value = TrimSpaces(constants[letter - U'A']);
      read_again = true;
    } else if (letter == U'T') {
      value = Text(TabStopWidth(dollar), u' ');
    } else if (letter == U'S') {
      value = u"\t";
    } else if (letter == U'I') {
      value = DecimalText(iterator);
    } else {
      value = u" ";
    }
    text.replace(dollar, 1 + code_length, value);
    from = read_again ? dollar : dollar + value.size();
    if (++replacements >= bound.replacements || text.size() > limit) return text;
  }
}

TEST(CodeExpander, ExpandsAsTheStepsOnTheWholeText) {
  // Random templates, fields and constants of codes and letters, runaway ones among them,
  // against the steps on the whole text, under a small bound.
  const char16_t alphabet[] = u"$$$$12AbTtSIi x\t\xD83D\xDE00";
  std::uint32_t random = 3;
  auto pick = [&](std::size_t length) {
    Text text;
    random = random * 1103515245u + 12345u;
    const std::size_t size = (random >> 8) % length;
    for (std::size_t i = 0; i < size; ++i) {
      random = random * 1103515245u + 12345u;
      text.push_back(alphabet[(random >> 8) % (std::size(alphabet) - 1)]);
    }
    return text;
  };
  const ExpansionBound bound{40, 300};
  CodeExpander expander(bound);
  LineFields fields;
  for (int round = 0; round < 3000; ++round) {
    const Text line = pick(12) + u"\t" + pick(12);
    const std::array<Text, 7> constants{pick(8), pick(8), u"", u"", u"", u"", u""};
    const Text template_text = pick(24);
    const std::int64_t iterator = round - 5;
    fields.Cut(line, u"", {});
    ASSERT_EQ(expander.Expand(template_text, CodeValues{fields, constants, iterator}),
              ExpandLiterally(template_text, fields, constants, iterator, bound))
        << ToUtf8(template_text) << " | " << ToUtf8(line) << " | " << ToUtf8(constants[0]) << " | "
        << ToUtf8(constants[1]);
  }
}

TEST(CodeExpander, StopsRunawaySelfReference) {
  struct Case {
    Text line;
    std::array<Text, 7> constants;
    Text template_text;
  };
  const Case cases[] = {
      {u"$1", {}, u"a$1b"},
      {u"x", {u"$A"}, u"$A"},
      {u"x", {u"$B", u"$A"}, u"$A"},
      {u"x", {u"$A$A"}, u"$A"},
      {u"x", {u"$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A$A"}, u"$A"},
      {u"$1$1", {}, u"$1"},
  };
  for (const Case& c : cases) {
    Expansion e{c.line, c.constants, 1};
    const Text expanded = e.Of(c.template_text);
    EXPECT_LE(expanded.size(), kMaxExpandedLength + 64) << ToUtf8(c.template_text);
    // The text is emitted as it stands: the unexpanded code is still there.
    EXPECT_NE(expanded.find(u'$'), Text::npos) << ToUtf8(c.template_text);
  }
  EXPECT_EQ((Expansion{u"$1", {}, 1}.Of(u"a$1b")), u"a$1b");
}

}  // namespace
}  // namespace skeda
