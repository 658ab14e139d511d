#include "base/keys.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

struct Case {
  Text line;
  std::string actions;  // the plan as DescribeKeyActions writes it
};

TEST(KeyNotation, ValidLinesGiveTheirActions) {
  const Case cases[] = {
      // Plain characters, any Unicode, one action each; a pair of surrogates is one character.
      {u"ab 1", "'a' 'b' ' ' '1'"},
      {u"äÖß€\U0001F600", "'ä' 'Ö' 'ß' '€' '\U0001F600'"},
      {u"[x]", "'[' 'x' ']'"},
      {u"\t", "'\t'"},
      {u"", ""},
      // Modifiers act on the next key only; they stack.
      {u"+ab", "Shift+'a' 'b'"},
      {u"^c%f", "Ctrl+'c' Alt+'f'"},
      {u"^+{F1}", "Shift+Ctrl+F1"},
      {u"%^+{F1}", "Shift+Ctrl+Alt+F1"},
      {u"~a~", "ENTER 'a' ENTER"},
      {u"+~", "Shift+ENTER"},
      // A group holds its modifiers for every key inside, nested groups add theirs.
      {u"+(ab)c", "Shift+'a' Shift+'b' 'c'"},
      {u"^(a%(b)c)", "Ctrl+'a' Ctrl+Alt+'b' Ctrl+'c'"},
      {u"(ab)", "'a' 'b'"},
      {u"()", ""},
      // A group of one modifier character types the character.
      {u"(+)", "'+'"},
      {u"a(^)b(%)", "'a' '^' 'b' '%'"},
      {u"^(+)", "Ctrl+'+'"},
      // Names in braces in any letter case, with their other names.
      {u"{ENTER}{enter}{Tab}", "ENTER ENTER TAB"},
      {u"{BS}{BKSP}{backspace}", "BACKSPACE BACKSPACE BACKSPACE"},
      {u"{DEL}{delete}{INS}{insert}", "DELETE DELETE INSERT INSERT"},
      {u"{BREAK}{CAPSLOCK}{ESC}{HELP}{NUMLOCK}{PRTSC}{SCROLLLOCK}",
       "BREAK CAPSLOCK ESC HELP NUMLOCK PRTSC SCROLLLOCK"},
      {u"{UP}{DOWN}{LEFT}{RIGHT}{HOME}{END}{PGUP}{PGDN}", "UP DOWN LEFT RIGHT HOME END PGUP PGDN"},
      {u"{F1}{F9}{F10}{f12}{F16}", "F1 F9 F10 F12 F16"},
      {u"{ADD}{SUBTRACT}{MULTIPLY}{DIVIDE}", "ADD SUBTRACT MULTIPLY DIVIDE"},
      // The template editors write a blank behind {BKSP}.
      {u"{BKSP} ", "BACKSPACE ' '"},
      // A character in braces is literal, braces included.
      {u"{+}{^}{%}{~}{(}{)}", "'+' '^' '%' '~' '(' ')'"},
      {u"{{}{}}{[}{]}", "'{' '}' '[' ']'"},
      {u"{a}{ä}{ }", "'a' 'ä' ' '"},
      // Repeat counts.
      {u"{LEFT 3}", "LEFT*3"},
      {u"{x 10}+{TAB 2}", "'x'*10 Shift+TAB*2"},
      {u"{} 3}", "'}'*3"},
      {u"{  2}", "' '*2"},
      {u"{a 0}", "'a'*0"},
      {u"{a 32767}", "'a'*32767"},
  };
  for (const Case& c : cases) {
    KeyLine parsed = ParseKeyLine(c.line);
    EXPECT_TRUE(parsed.valid()) << ToUtf8(c.line) << ": " << parsed.rejection;
    EXPECT_EQ(DescribeKeyActions(parsed.actions), c.actions) << ToUtf8(c.line);
  }
}

TEST(KeyNotation, InvalidLinesAreRejectedWithTheirReason) {
  struct Rejected {
    Text line;
    std::string reason;
  };
  const Rejected cases[] = {
      {u"{ENTR}", "an unknown key name in braces"},
      {u"{F17}", "an unknown key name in braces"},
      {u"{ 5}", "an unknown key name in braces"},
      {u"a{ENTER", "an opening brace without a closing one"},
      {u"{", "an opening brace without a closing one"},
      {u"{}", "an opening brace without a closing one"},
      {u"a}", "a closing brace without an opening one"},
      {u"(ab", "an opening parenthesis without a closing one"},
      {u"ab)", "a closing parenthesis without an opening one"},
      {u"a+", "a modifier with nothing to act on"},
      {u"^%", "a modifier with nothing to act on"},
      {u"(a+)", "a modifier with nothing to act on"},
      {u"+()", "a modifier with nothing to act on"},
      {u"{LEFT x}", "a bad count in braces"},
      {u"{LEFT 3 }", "a bad count in braces"},
      {u"{LEFT -1}", "a bad count in braces"},
      {u"{a 32768}", "a bad count in braces"},
  };
  for (const Rejected& c : cases) {
    KeyLine parsed = ParseKeyLine(c.line);
    EXPECT_EQ(parsed.rejection, c.reason) << ToUtf8(c.line);
    EXPECT_TRUE(parsed.actions.empty()) << ToUtf8(c.line);
  }
}

}  // namespace
}  // namespace skeda
