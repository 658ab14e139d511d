/*
 * Checks the commands that rework the whole output text: shifting lines by the caret's column,
 * inserting from the clipboard with DOS umlauts repaired, copying, clearing and opening the export
 * file. Most tests run a table of cases through the one box of the fixture, so each case first
 * puts its own text and caret there. InsertUnindentCopy chains the others: the caret that an
 * insert leaves before the first non-blank sets the width of the unindent, and the result goes
 * back to the clipboard.
 */
#include "workspace/output_tools.h"

#include "workspace/dos_umlauts.h"
#include "workspace/line_shift.h"
#include "workspace_fixture.h"

namespace skeda {
namespace {

using ToolsTest = WorkspaceTest;
using enum IndentDirection;

TEST_F(ToolsTest, IndentShiftsEveryLineByTheCaretColumn) {
  struct Case {
    Text text;
    std::size_t caret;
    IndentDirection direction;
    Text result;
  };
  // The column is the caret minus the start of its line. In the fifth case the second line starts
  // at 8, so caret 11 gives 3 and every line gains three spaces. To the left, a line shorter than
  // the column becomes empty, as "xy" does. A line break at the very end is dropped, and a left
  // shift also drops the empty lines at the top.
  const Case cases[] = {
      {u"ab\r\ncd", 2, kRight, u"  ab\r\n  cd"},
      {u"abcdef\r\nxy", 3, kLeft, u"def\r\n"},
      {u"abc\r\ndef", 1, kRight, u" abc\r\n def"},
      {u"a\r\n", 1, kRight, u" a"},
      // The column counts from the last line break before the caret.
      {u"abcdef\r\n  xyz\r\nq", 11, kRight, u"   abcdef\r\n     xyz\r\n   q"},
      {u"\r\nx", 3, kRight, u" \r\n x"},
      {u"\r\n\r\n      x", 10, kLeft, u"x"},
      // Every character counts, a lone CR and a TAB as well.
      {u"a\rb\r\ncd", 2, kRight, u"  a\rb\r\n  cd"},
      {u"\tab\r\nx\ty\r\n\r\nz", 2, kLeft, u"b\r\ny\r\n\r\n"},
  };
  for (const Case& c : cases) {
    Put(c.text, c.caret);
    // The count runs on over the cases, so only its growth by one tells that this call set the
    // focus.
    const int focus = box.focus_count();
    workspace.tools().Indent(c.direction);
    EXPECT_EQ(box.GetText(), c.result) << ToUtf8(c.text);
    EXPECT_EQ(box.SelStart(), 0u) << ToUtf8(c.text);
    EXPECT_EQ(box.focus_count(), focus + 1) << ToUtf8(c.text);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolsTest, IndentAtALineStartOrInAnEmptyBoxDoesNothing) {
  struct Case {
    Text text;
    std::size_t caret;
  };
  // Caret 4 is the start of the second line, behind "ab" and its two-character line break, so the
  // column is 0 there too.
  const Case cases[] = {{u"ab\r\ncd", 4}, {u"ab\r\ncd", 0}, {u"", 0}};
  for (const Case& c : cases) {
    for (IndentDirection direction : {kRight, kLeft}) {
      Put(c.text, c.caret);
      workspace.tools().Indent(direction);
      EXPECT_EQ(box.GetText(), c.text);
      EXPECT_EQ(box.SelStart(), c.caret);
      EXPECT_EQ(box.focus_count(), 0);
    }
  }
}

TEST_F(ToolsTest, AShiftPastTheLimitIsRefusedWithOverflow) {
  struct Case {
    std::size_t length;
    std::size_t caret;
    IndentDirection direction;
    std::size_t result_length;  // 0: refused
  };
  // The size of the result decides, not the direction. Two more characters on limit - 2 just fit,
  // on limit - 1 they are one too many, and 70000 characters less one are still refused on a left
  // shift.
  const Case cases[] = {
      {kOutputSizeLimit - 2, 2, kRight, kOutputSizeLimit},
      {kOutputSizeLimit - 1, 2, kRight, 0},
      // A column past 16 bits shifts by the real column.
      {40000, 35000, kLeft, 5000},
      {40000, 35000, kRight, 0},
      {70000, 1, kLeft, 0},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    const Text text(c.length, u'x');
    Put(text, c.caret);
    const int focus = box.focus_count();
    workspace.tools().Indent(c.direction);
    // A refused shift sets the focus too, but leaves text and caret as they were.
    EXPECT_EQ(box.focus_count(), focus + 1);
    if (c.result_length == 0) {
      EXPECT_EQ(messages.shown, std::vector<Text>{u"Overflow"}) << c.length;
      EXPECT_EQ(box.GetText(), text);
      EXPECT_EQ(box.SelStart(), c.caret);
    } else {
      EXPECT_TRUE(messages.shown.empty()) << c.length;
      EXPECT_EQ(box.GetText().size(), c.result_length);
    }
  }
}

TEST_F(ToolsTest, InsertRepairsDosUmlautsAndPutsTheCaretBeforeTheFirstNonBlank) {
  struct Case {
    Text clipboard;
    Text text;
    std::size_t caret;
  };
  // The caret goes before the first non-blank only up to position 998; with 999 blanks or more it
  // stays at 0. Control characters count as blanks, hence 5 in the fifth case. The umlaut cases
  // hold DOS bytes read as Windows-1252: 0x84, the DOS ä, appears there as a low quotation mark
  // and has to become ä again.
  const Case cases[] = {
      {u"   x", u"   x", 3},
      {Text(1200, u' ') + u"x", Text(1200, u' ') + u"x", 0},
      {Text(998, u' ') + u"x", Text(998, u' ') + u"x", 998},
      {Text(999, u' ') + u"x", Text(999, u' ') + u"x", 0},
      {u"\t\r\n\x01 y", u"\t\r\n\x01 y", 5},
      {u"Gr\u0081\u00E1e", u"Grüße", 0},
      {FromWindows1252("\x84\x94\x81\x8E\x99\x9A\xE1"), u"äöüÄÖÜß", 0},
      {u"„ ”\u0081Ž™šá", u"ä öüÄÖÜß", 0},
      {u"", u"", 0},
  };
  for (const Case& c : cases) {
    // Old text with a selection in it shows that the insert replaces everything, not just the
    // selected part, and leaves no selection behind.
    Put(u"previous text", 4, 2);
    clipboard.text = c.clipboard;
    const int focus = box.focus_count();
    workspace.tools().Insert();
    EXPECT_EQ(box.GetText(), c.text) << ToUtf8(c.clipboard);
    EXPECT_EQ(box.SelStart(), c.caret) << ToUtf8(c.clipboard);
    EXPECT_EQ(box.SelLength(), 0u);
    EXPECT_EQ(box.focus_count(), focus + 1);
  }
}

TEST(DosUmlauts, ChangeNothingElse) {
  Text all;
  // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the loop.
  for (char32_t c = 0; c < 0x10000; ++c) all.push_back(static_cast<char16_t>(c));
  const Text repaired = FromDosUmlauts(all);
  ASSERT_EQ(repaired.size(), all.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < all.size(); ++i) changed += repaired[i] != all[i];
  // One for each of ä, ö, ü, Ä, Ö, Ü and ß.
  EXPECT_EQ(changed, 7u);
}

TEST_F(ToolsTest, TextCalInsertsUnindentsAndCopies) {
  struct Case {
    Text clipboard;
    Text result;
  };
  // In the first case the first non-blank is at column 4, so both lines lose four characters. In
  // the third it is at column 0, nothing is shifted, and the line break at the end therefore
  // stays.
  const Case cases[] = {
      {u"    a\r\n    b\r\n", u"a\r\nb"},
      {u"\r\n  \u0081ber\r\n    x", u"\u00FCber\r\n  x"},
      {u"no indent\r\n", u"no indent\r\n"},
      // The copy follows a refused shift, with the text as inserted.
      {u"  " + Text(70000, u'y'), u"  " + Text(70000, u'y')},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    clipboard.text = c.clipboard;
    workspace.tools().InsertUnindentCopy();
    EXPECT_EQ(box.GetText(), c.result) << ToUtf8(c.clipboard);
    EXPECT_EQ(clipboard.text, c.result) << ToUtf8(c.clipboard);
  }
  // The messages are cleared before each case, so this sees those of the last one only.
  EXPECT_EQ(messages.shown, std::vector<Text>{u"Overflow"});
}

TEST_F(ToolsTest, CopyPutsTheWholeTextOnTheClipboardAndKeepsTheFocus) {
  Put(u"one\r\ntwo", 2, 3);
  workspace.tools().Copy();
  EXPECT_EQ(clipboard.text, u"one\r\ntwo");
  EXPECT_EQ(box.SelStart(), 2u);
  EXPECT_EQ(box.focus_count(), 0);
}

TEST_F(ToolsTest, ClearEmptiesOnlyTheCurrentBuffer) {
  Put(u"zero");
  workspace.buffers().SwitchBuffer(2);
  Put(u"two", 1);
  workspace.tools().Clear();
  EXPECT_EQ(box.GetText(), u"");
  EXPECT_EQ(box.focus_count(), 1);
  workspace.buffers().SwitchBuffer(0);
  EXPECT_EQ(box.GetText(), u"zero");
  // Coming back to buffer 2 shows that the clearing reached the stored buffer and not just the box
  // on display.
  workspace.buffers().SwitchBuffer(2);
  EXPECT_EQ(box.GetText(), u"");
}

TEST_F(ToolsTest, OpenItOpensTheExportFileAndSaysWhenTheEditorCannotStart) {
  workspace.tools().OpenExportFile();
  EXPECT_TRUE(messages.shown.empty());
  launcher.result = FileError{"no text editor is set up"};
  workspace.tools().OpenExportFile();
  // The launcher is asked both times; the failure shows only in its result, which becomes the
  // message.
  EXPECT_EQ(launcher.opened,
            (std::vector<std::string>{"app-folder/macro.txt", "app-folder/macro.txt"}));
  EXPECT_EQ(messages.shown, std::vector<Text>{u"can't open app-folder/macro.txt in the text "
                                              u"editor: no text editor is set up"});
}

}  // namespace
}  // namespace skeda
