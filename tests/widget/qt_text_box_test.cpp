/*
 * Checks the text box that keeps a text with CR LF line breaks in step with a QPlainTextEdit.
 * Writes from the system reach the widget on Refresh, while the user's edits and caret moves are
 * seen by the box at once. A CR LF counts two characters in the text and one in the widget, and a
 * lone CR or LF is shown as a one-character picture, so positions have to be mapped both ways.
 */
#include "window/qt_text_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "window/display_text.h"
#include "window/qt_strings.h"

namespace skeda {
namespace {

class QtTextBoxTest : public testing::Test {
 protected:
  QtTextBoxTest() : box_(&widget_) {
    widget_.show();
    widget_.activateWindow();
    widget_.setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&widget_));
  }
  // Moves the caret as the user would.
  void UserPutsCaretAt(int display_position) {
    QTextCursor cursor = widget_.textCursor();
    cursor.setPosition(display_position);
    widget_.setTextCursor(cursor);
  }

  // Declared before box_, which is built on it: the widget must exist first and be destroyed last.
  QPlainTextEdit widget_;
  QtTextBox box_;
};

TEST_F(QtTextBoxTest, ShowsTheSystemsTextOnlyWhenRefreshed) {
  box_.SetText(u"ab\r\ncd\rx\ny");
  box_.AppendText(u"\r\nz");
  EXPECT_EQ(widget_.toPlainText(), QString());
  box_.Refresh();
  EXPECT_EQ(widget_.toPlainText(), QStringLiteral("ab\ncd\u240Dx\u240Ay\nz"));
  EXPECT_EQ(box_.GetText(), u"ab\r\ncd\rx\ny\r\nz");
  EXPECT_EQ(widget_.textCursor().position(), 0);
}

TEST_F(QtTextBoxTest, SelectionIsMappedBothWays) {
  box_.SetText(u"ab\r\ncd\r\nef");
  box_.SetSelection(4, 4);  // "cd" and the second line break
  box_.Refresh();
  EXPECT_EQ(widget_.textCursor().selectionStart(), 3);
  EXPECT_EQ(widget_.textCursor().selectionEnd(), 6);

  QTextCursor cursor = widget_.textCursor();
  cursor.setPosition(7);
  // The caret ends in front of its anchor, yet SelStart is the lower end. Display 3 to 7 covers
  // "cd", a break and "e", which is 4 to 9 in the text, five characters.
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  widget_.setTextCursor(cursor);
  EXPECT_EQ(box_.SelStart(), 4u);
  EXPECT_EQ(box_.SelLength(), 5u);
}

TEST_F(QtTextBoxTest, TypingKeepsCrLfAndEveryUntouchedCharacter) {
  // The text ends in a real U+240A, the same sign that pictures the lone LF after "a". Typing must
  // not turn one into the other.
  box_.SetText(u"a\nb\r\ncd\u240A");
  box_.Refresh();
  UserPutsCaretAt(5);  // between c and d
  QTest::keyClicks(&widget_, QStringLiteral("X"));
  QTest::keyClick(&widget_, Qt::Key_Return);
  QTest::keyClicks(&widget_, QStringLiteral("Y"));
  EXPECT_EQ(box_.GetText(), u"a\nb\r\ncX\r\nYd\u240A");
  EXPECT_EQ(box_.SelStart(), 10u);

  UserPutsCaretAt(4);  // start of the second line
  QTest::keyClick(&widget_, Qt::Key_Backspace);
  // One Backspace removes CR and LF together, and the caret lands behind "b" at 3.
  EXPECT_EQ(box_.GetText(), u"a\nbcX\r\nYd\u240A");
  EXPECT_EQ(box_.SelStart(), 3u);
}

TEST_F(QtTextBoxTest, EditsInARowKeepTextAndCaretInStepWithTheWidget) {
  // Every edit is taken without a look at the whole text: after each, the text must still be
  // what the widget shows, and the caret where the widget has it.
  box_.SetText(u"ab\r\ncd\rx\ny\r\n\r\nend");
  box_.Refresh();
  struct Edit {
    int anchor;
    int position;
    QString typed;  // "\n" presses Return, "\b" Backspace, "\x7f" Delete; else inserted whole
    Text text;
  };
  // Each row works on the text the row before it left, so rows cannot be reordered or dropped
  // singly.
  const Edit edits[] = {
      {4, 7, QStringLiteral("Z"), u"ab\r\ncZ\ny\r\n\r\nend"},      // over ␍ and x
      {1, 5, QStringLiteral("\n"), u"a\r\n\ny\r\n\r\nend"},        // over a break
      {2, 2, QStringLiteral("\b"), u"a\ny\r\n\r\nend"},            // a break away
      {3, 3, QStringLiteral("\x7f"), u"a\ny\r\nend"},              // and another
      {0, 0, QStringLiteral("1\n2\n"), u"1\r\n2\r\na\ny\r\nend"},  // pasted lines
      {11, 11, QStringLiteral("!"), u"1\r\n2\r\na\ny\r\nend!"},    // at the end
      {0, 12, QStringLiteral("all"), u"all"},                      // the whole text
  };
  for (const Edit& edit : edits) {
    QTextCursor cursor = widget_.textCursor();
    cursor.setPosition(edit.anchor);
    cursor.setPosition(edit.position, QTextCursor::KeepAnchor);
    widget_.setTextCursor(cursor);
    if (edit.typed == QStringLiteral("\n")) {
      QTest::keyClick(&widget_, Qt::Key_Return);
    } else if (edit.typed == QStringLiteral("\b")) {
      QTest::keyClick(&widget_, Qt::Key_Backspace);
    } else if (edit.typed == QStringLiteral("\x7f")) {
      QTest::keyClick(&widget_, Qt::Key_Delete);
    } else {
      // Inserts the whole string as one change, as a paste does, so a single edit can bring
      // several line breaks.
      widget_.insertPlainText(edit.typed);
    }
    EXPECT_EQ(box_.GetText(), edit.text) << edit.typed.toStdString();
    EXPECT_EQ(ToQString(ToDisplayText(box_.GetText())), widget_.toPlainText());
    EXPECT_EQ(DisplayPosition(box_.GetText(), box_.SelStart()),
              static_cast<std::size_t>(widget_.textCursor().position()));
    EXPECT_EQ(box_.SelLength(), 0u);
  }
}

TEST_F(QtTextBoxTest, ReplacingTheSelectionPutsTheCaretBehind) {
  box_.SetText(u"one\r\ntwo");
  // Selects "two": three letters and CR LF put it at 5. The six characters of the token then move
  // the caret to 11, or 10 in the widget.
  box_.SetSelection(5, 3);
  box_.ReplaceSelection(u"{HOME}");
  box_.Refresh();
  EXPECT_EQ(box_.GetText(), u"one\r\n{HOME}");
  EXPECT_EQ(box_.SelStart(), 11u);
  EXPECT_EQ(widget_.textCursor().position(), 10);
  EXPECT_FALSE(widget_.textCursor().hasSelection());
}

TEST_F(QtTextBoxTest, ReportsEveryChange) {
  int changes = 0;
  box_.OnTextChanged([&] { ++changes; });
  box_.SetText(u"x");
  box_.Refresh();
  QTest::keyClicks(&widget_, QStringLiteral("ab"));
  // One change for SetText and one for each key. Refresh rewrites the widget but must not count as
  // an edit by the user.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(box_.GetText(), u"abx");
}

}  // namespace
}  // namespace skeda
