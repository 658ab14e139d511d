/*
 * Pins down the text conversions: Windows-1252 and UTF-8 in both directions, the choice of
 * encoding for definitions, letter case, trimming, and reading and writing numbers. Most tests
 * compare short literals or a table with exact results. One builds a long mixed text to run the
 * UTF-8 functions over many alignments. The two number readers differ on purpose in the tables:
 * one takes what it can from the start, the other accepts the whole text or nothing.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace skeda {
namespace {

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  Text text = FromWindows1252(all);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(text[0x80], u'\u20AC');
  // Windows-1252 assigns no character to 0x81 and 0x8D. They map to the control characters of the
  // same value, without which the round trip would lose them.
  EXPECT_EQ(text[0x81], u'\u0081');
  EXPECT_EQ(text[0x8D], u'\u008D');
  EXPECT_EQ(text[0x9A], u'\u0161');
  EXPECT_EQ(text[0xE1], u'\u00E1');
  EXPECT_EQ(ToWindows1252(text), all);
}

TEST(Windows1252, CharactersOutsideHaveNoBytes) {
  EXPECT_FALSE(ToWindows1252(u"a\u0100").has_value());
  EXPECT_FALSE(ToWindows1252(u"\U0001F600").has_value());
}

TEST(Utf8, InvalidBytesAreReadAsWindows1252) {
  // The literal is split because a hex escape takes in every hex digit that follows: "\x9Fe" would
  // be one escape.
  EXPECT_EQ(FromUtf8("Gr\xC3\xBC\xC3\x9F"
                     "e"),
            u"Grüße");
  EXPECT_EQ(FromUtf8("a\xFC"
                     "b"),
            u"aüb");
  // A sequence cut short is read byte by byte: E2 gives U+00E2 and 82 gives U+201A.
  EXPECT_EQ(FromUtf8("\xE2\x82"), u"\u00E2\u201A");
  EXPECT_EQ(FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(ToUtf8(u"€\U0001F600"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A lone surrogate has no UTF-8 form and is written as U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(ToUtf8(Text(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(Utf8, AppendsToWhatIsThere) {
  struct Case {
    Text text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"abcdefghijklmnopq", "abcdefghijklmnopq"},
      {u"abcdefghijäklmnop😀", "abcdefghij\xC3\xA4klmnop\xF0\x9F\x98\x80"},
      {Text(u"abcdefgh") + char16_t{0xDC00} + u"x" + char16_t{0xD800},
       "abcdefgh\xEF\xBF\xBDx\xEF\xBF\xBD"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    std::string out = "<";
    AppendUtf8(c.text, out);
    EXPECT_EQ(out, "<" + c.bytes);
    EXPECT_EQ(ToUtf8(c.text), c.bytes);
    // A replaced surrogate cannot be recovered from its bytes, so only texts without one are read
    // back.
    if (c.bytes.find("\xEF\xBF\xBD") == std::string::npos) {
      EXPECT_EQ(FromUtf8(c.bytes), c.text);
    }
  }
  EXPECT_EQ(FromUtf8("abcdefghijklmnop\x80q"), u"abcdefghijklmnop\u20acq");
}

// One invalid byte switches the whole definition to Windows-1252, so C3 A4 before an FF gives two
// characters. FromUtf8 instead falls back only for the bytes that are wrong.
TEST(DefinitionEncoding, Windows1252WhenEverythingFitsElseUtf8) {
  EXPECT_EQ(EncodeDefinitionText(u"Grüße €"),
            "Gr\xFC\xDF"
            "e \x80");
  EXPECT_EQ(EncodeDefinitionText(u"Ω"), "\xCE\xA9");
  EXPECT_EQ(DecodeDefinitionText("Gr\xFC\xDF"
                                 "e"),
            u"Grüße");
  EXPECT_EQ(DecodeDefinitionText("\xCE\xA9"), u"Ω");
  // Valid UTF-8 in form, but meant as Windows-1252 only when it is not valid UTF-8.
  EXPECT_EQ(DecodeDefinitionText("\xC3\xA4\xFF"), u"Ã¤ÿ");
}

TEST(CaseRules, FollowTheLocaleForEveryLetter) {
  EXPECT_EQ(ToUpper(u"abc äöü"), u"ABC ÄÖÜ");
  EXPECT_EQ(ToLower(u"ÄÖÜ ΣΑ"), u"äöü σα");
  EXPECT_EQ(SimpleCaseFold(u"ÄbC"), SimpleCaseFold(u"äBc"));
  // Simple folding maps one character to one, so ß does not grow to "ss" and the length stays 6.
  EXPECT_EQ(SimpleCaseFold(u"Straße").size(), 6u);
}

TEST(Trim, RemovesOnlyTheSpaceCharacter) {
  EXPECT_EQ(TrimSpaces(u"  a b  "), u"a b");
  EXPECT_EQ(TrimSpaces(u"\t a \r\n"), u"\t a \r\n");
  EXPECT_EQ(TrimSpaces(u"   "), u"");
  EXPECT_EQ(TrimLeadingSpaces(u"  a  "), u"a  ");
}

TEST(NumericReading, TakesTheNumberAtTheStart) {
  struct Case {
    Text text;
    std::int16_t expected;
  };
  // Halves round to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4. Values out of range
  // stop at the nearest limit, and a comma ends the number.
  const Case cases[] = {
      {u"12abc", 12},      {u"  7", 7},         {u"", 0},      {u"abc", 0},
      {u"2.5", 2},         {u"3.5", 4},         {u"-2.5", -2}, {u"-0.4", 0},
      {u"-3", -3},         {u"007", 7},         {u"1,5", 1},   {u"32767.4", 32767},
      {u"\t\n 5", 5},      {u".5", 0},          {u"1.5", 2},   {u"40000", 32767},
      {u"-40000", -32768}, {u"32767.5", 32767}, {u"+4", 4},    {u"- 4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInt16(c.text), c.expected) << ToUtf8(c.text);
}

TEST(PauseNumber, IsTheWholeTextOrNothing) {
  struct Case {
    Text text;
    std::optional<std::int16_t> expected;
  };
  // Spaces and TABs around the number are allowed, anything else makes the text no number. Out of
  // range gives nothing instead of the limit: 32768 is refused, while 1e3 is 1000 and 1e-99999
  // rounds to 0.
  const Case cases[] = {
      {u"250", 250}, {u" 250 ", 250},   {u"\t5\t", 5},       {u"2.5", 2},      {u"3.5", 4},
      {u"-7", -7},   {u"32767", 32767}, {u"-32768", -32768}, {u"99999", {}},   {u"32768", {}},
      {u"x", {}},    {u"ing", {}},      {u"", {}},           {u" ", {}},       {u"12x", {}},
      {u"1 2", {}},  {u"1e3", 1000},    {u"1e9", {}},        {u"1e99999", {}}, {u"1e-99999", 0},
      {u".", {}},    {u"-", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertToInt16(c.text), c.expected) << ToUtf8(c.text);
}

TEST(Utf8, LongTextsOfMixedRunsGoBothWays) {
  // ASCII runs of every length between characters of two to four bytes and bytes that are not
  // UTF-8, so that the ends of the blocks the conversions work in fall on each of them.
  const std::string bytes[] = {"a", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFC"};
  const Text units[] = {u"a", u"ä", u"€", u"\U0001F600", u"ü"};
  std::string utf8;
  Text text;
  // The fixed seed and the wrapping unsigned arithmetic give the same text in every run, so a
  // failure can be repeated.
  std::uint32_t random = 7;
  while (text.size() < 100000) {
    random = random * 1103515245u + 12345u;
    // Runs are 0 to 39 characters long, so special characters also stand side by side.
    const std::uint32_t run = (random >> 8) % 40;
    for (std::uint32_t i = 0; i < run; ++i) utf8 += 'x', text += u'x';
    const std::uint32_t which = (random >> 20) % 5;
    utf8 += bytes[which];
    text += units[which];
  }
  // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 100000 units.
  EXPECT_TRUE(FromUtf8(utf8) == text);
  Text appended = u"<";
  AppendFromUtf8(utf8, appended);
  EXPECT_TRUE(appended == u"<" + text);
  std::string encoded;
  AppendUtf8(text, encoded);
  // The encoded bytes are not compared with utf8 because they differ: the bare FC was read as ü
  // and is now written as C3 BC.
  EXPECT_TRUE(FromUtf8(encoded) == text);
}

TEST(Decimal, WritesSignAndDigits) {
  EXPECT_EQ(DecimalText(-3), u"-3");
  EXPECT_EQ(DecimalText(0), u"0");
  EXPECT_EQ(DecimalText(40000), u"40000");
  // Written as a subtraction because 9223372036854775808 alone does not fit the signed 64-bit
  // type.
  EXPECT_EQ(DecimalText(-9223372036854775807 - 1), u"-9223372036854775808");
  Text out = u"$I=";
  AppendDecimal(9223372036854775807, out);
  EXPECT_EQ(out, u"$I=9223372036854775807");
}

}  // namespace
}  // namespace skeda
