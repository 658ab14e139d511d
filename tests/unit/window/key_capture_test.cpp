/*
 * Checks how a pressed key becomes key notation: KeyToken turns a key code and modifier bits into
 * a token, and EscapedCharacter wraps characters that would otherwise act as modifier signs. An
 * empty token means that the key gives no notation.
 */
#include "window/key_capture.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

struct KeyCase {
  std::int16_t key_code;
  // Bits that add up: 1 gives +, 2 gives ^ and 4 gives %. The prefixes come out in the order %^+,
  // so 7 with F1 (112) gives %^+{F1}.
  std::int16_t shift;
  // When false, only F1 to F12 give a token: 36 is empty then, but {HOME} when true.
  bool keys_as_text;
  const char16_t* token;
};

TEST(KeyToken, FollowsTheKeyTable) {
  const KeyCase cases[] = {
      {116, 0, false, u"{F5}"},     {116, 1, false, u"+{F5}"}, {112, 3, false, u"^+{F1}"},
      {112, 7, true, u"%^+{F1}"},   {121, 0, false, u"{F10}"}, {123, 4, false, u"%{F12}"},
      {124, 0, true, u""},  // F13
      {36, 0, false, u""},          {65, 0, false, u""},       {36, 0, true, u"{HOME}"},
      {46, 0, true, u"{DEL}"},      {67, 2, true, u"^C"},      {35, 1, true, u"+{END}"},
      {144, 0, true, u"{NUMLOCK}"}, {8, 0, true, u"{BKSP} "},  {9, 1, true, u"+{TAB}"},
      {13, 0, true, u"{ENTER}"},    {27, 0, true, u"{ESC}"},   {33, 0, true, u"{PGUP}"},
      {34, 2, true, u"^{PGDN}"},    {37, 0, true, u"{LEFT}"},  {38, 0, true, u"{UP}"},
      {39, 0, true, u"{RIGHT}"},    {40, 0, true, u"{DOWN}"},  {45, 0, true, u"{INS}"},
      {47, 0, true, u"{HELP}"},     {90, 0, true, u"Z"},       {53, 1, true, u""},  // the digit 5
      {16, 1, true, u""},                                                           // Shift alone
      {17, 2, true, u""},                                                           // Ctrl alone
      {18, 4, true, u""},                                                           // Alt alone
      {32, 0, true, u""},                                                           // space
      {101, 0, true, u""},                                                          // number pad 5
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyToken(c.key_code, c.shift, c.keys_as_text), Text(c.token))
        << c.key_code << " shift " << c.shift << " keys as text " << c.keys_as_text;
  }
}

// Without parentheses these signs would modify the next key. Other characters give no value, so
// the caller can tell that nothing needs replacing.
TEST(EscapedCharacter, PutsTheThreeNotationSignsInParentheses) {
  EXPECT_EQ(EscapedCharacter(u'%'), Text(u"(%)"));
  EXPECT_EQ(EscapedCharacter(u'^'), Text(u"(^)"));
  EXPECT_EQ(EscapedCharacter(u'+'), Text(u"(+)"));
  EXPECT_FALSE(EscapedCharacter(u'a').has_value());
  EXPECT_FALSE(EscapedCharacter(u'{').has_value());
  EXPECT_FALSE(EscapedCharacter(u'~').has_value());
}

}  // namespace
}  // namespace skeda
