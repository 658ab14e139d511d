// Each event of the window reaches its handler in the core.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "window/twips.h"
#include "window_fixture.h"

namespace skeda {
namespace {

// Builds a file with constant A, case mode 3 for field 1, iterator start 5, target xterm, the tab
// option and an iteration template. The other templates are left out.
std::string Definition(const std::string& constant_a, const std::string& iteration) {
  std::string bytes = "A:" + constant_a + "\r\n1:3\r\nI:5\r\nP:xterm\r\nT:\r\n[Text2]\r\n";
  return bytes + iteration + "\r\n";
}

class LibraryWiring : public WindowTest {
 protected:
  LibraryWiring() {
    // Written before alpha on purpose: the list must come out sorted by name, whatever the order
    // of creation.
    AddFile("beta.skd", Definition("b", "beta $1"));
    AddFile("alpha.skd", Definition("a&b", "alpha\nline"));
    Start();
  }
};

TEST_F(LibraryWiring, StartShowsTheFirstDefinitionInThePanel) {
  EXPECT_EQ(c().cmb_skeda->count(), 2);
  EXPECT_EQ(c().cmb_skeda->currentText(), QStringLiteral("alpha"));
  EXPECT_EQ(c().txt_val[0]->text(), QStringLiteral("a&b"));
  // The file's "1:3" selects row 3 for the first field; fields it does not mention get row 0.
  EXPECT_EQ(c().lst_case[0]->currentRow(), 3);
  EXPECT_EQ(c().lst_case[1]->currentRow(), 0);
  EXPECT_EQ(c().start_val->text(), QStringLiteral("5"));
  EXPECT_EQ(c().txt_anwendung->text(), QStringLiteral("xterm"));
  EXPECT_TRUE(c().chk_tab->isChecked());
  // A lone LF inside a template line is shown as its picture and kept.
  EXPECT_EQ(Editor(1), QStringLiteral("alpha\u240Aline"));
  EXPECT_EQ(window_->definition().templates[1], u"alpha\nline");
  const QString caption = c().chk_file[0]->text();
  // The folder is a temporary one with a changing path, so just the start and the end of the
  // caption are compared.
  EXPECT_TRUE(caption.startsWith(QStringLiteral("export to "))) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(QStringLiteral("/macro.txt")));
}

TEST_F(LibraryWiring, ChoosingAnEntryLoadsItAndDropsTheEdits) {
  QTest::keyClicks(c().txt_skeda[1], QStringLiteral("edit"));
  // setCurrentIndex does not emit Qt's activated signal, so loading has to hang on the change of
  // the current entry, not on a user's pick alone.
  c().cmb_skeda->setCurrentIndex(1);
  EXPECT_EQ(Editor(1), QStringLiteral("beta $1"));
  EXPECT_EQ(window_->definition().constants[0], u"b");
}

TEST_F(LibraryWiring, NewAndSaveWriteTheFileOfTheNewEntry) {
  input_.answer = u"gamma";
  c().cmd_file[0]->click();
  EXPECT_EQ(c().cmb_skeda->currentText(), QStringLiteral("gamma"));
  // A new entry starts with an empty panel; constant A of the entry shown before must not carry
  // over.
  EXPECT_EQ(c().txt_val[0]->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), c().txt_skeda[1]);
  QTest::keyClicks(c().txt_skeda[1], QStringLiteral("g $1"));
  c().cmd_file[1]->click();
  const std::optional<std::string> saved = files_.ReadFile(JoinPath(Folder(), "gamma.skd"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("[Text2]\r\ng $1\r\n"), std::string::npos);
}

class WorkspaceWiring : public WindowTest {
 protected:
  WorkspaceWiring() { Start(); }
  void TypeIntoOutput(const QString& text) {
    // The focus is set first because the button's caption is renewed when the output box loses it.
    c().txt_out->setFocus();
    QTest::keyClicks(c().txt_out, text);
  }
};

TEST_F(WorkspaceWiring, BufferButtonsSwitchAndCaptionsFollowTheLostFocus) {
  TypeIntoOutput(QStringLiteral("first & more text"));
  // A real mouse click, since click() would leave the focus where it is and the caption would not
  // be renewed. The caption takes the first ten characters, "first & mo", and doubles the
  // ampersand so that Qt does not read it as an access key.
  QTest::mouseClick(c().cmd_clip[2], Qt::LeftButton);
  // Clicking took the focus from the output box: its caption shows the text literally.
  EXPECT_EQ(c().cmd_clip[0]->text(), QStringLiteral("first && mo"));
  EXPECT_EQ(c().txt_out->toPlainText(), QString());
  EXPECT_EQ(QApplication::focusWidget(), c().txt_out);
  EXPECT_EQ(c().shape1->geometry().left(), c().cmd_clip[2]->geometry().left());
  c().cmd_clip[0]->click();
  EXPECT_EQ(c().txt_out->toPlainText(), QStringLiteral("first & more text"));
}

TEST_F(WorkspaceWiring, CtrlPageDownSwitchesFromAnyControlAndTheKeyGoesOn) {
  TypeIntoOutput(QStringLiteral("zero"));
  c().chk_keys->click();  // records keys; the focus goes to the iteration template
  // The window switches the buffer and still lets the key through, so the editor records it as
  // well.
  QTest::keyClick(c().txt_skeda[1], Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(window_->workspace().buffers().CurrentBuffer(), 1);
  EXPECT_EQ(Editor(1), QStringLiteral("^{PGDN}"));
  // From buffer 1 the first press leads to 0 and the second wraps round to 4, the last of five.
  // With Shift added the key no longer switches.
  QTest::keyClick(c().txt_skeda[1], Qt::Key_PageUp, Qt::ControlModifier);
  QTest::keyClick(c().txt_skeda[1], Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(window_->workspace().buffers().CurrentBuffer(), 4);
  QTest::keyClick(c().txt_skeda[1], Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window_->workspace().buffers().CurrentBuffer(), 4);
}

TEST_F(WorkspaceWiring, CtrlFPromptsOnceThenTheEditorRecordsTheKey) {
  TypeIntoOutput(QStringLiteral("abcabc"));
  // Typing left the caret at the end; from the start the search finds "bc" at 1, then F3 finds the
  // one at 4.
  c().txt_out->moveCursor(QTextCursor::Start);
  c().chk_keys->click();
  input_.answer = u"BC";
  QTest::keyClick(c().txt_skeda[1], Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(input_.questions.size(), 1u);
  EXPECT_EQ(input_.questions[0].prompt, u"Search for");
  // The key is handled by the window and recorded by the editor, but the question comes once. The
  // answer "BC" finds "bc", so case does not matter.
  EXPECT_EQ(Editor(1), QStringLiteral("^F"));
  EXPECT_EQ(c().txt_out->textCursor().selectedText(), QStringLiteral("bc"));
  EXPECT_EQ(QApplication::focusWidget(), c().txt_out);
  QTest::keyClick(c().txt_out, Qt::Key_F3);
  EXPECT_EQ(c().txt_out->textCursor().selectionStart(), 4);
  QTest::keyClick(c().txt_out, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(c().txt_out->textCursor().selectionStart(), 1);
  QTest::keyClick(c().txt_out, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(input_.questions.size(), 2u);
  // Lower case shows that the suggestion comes from the selected text, not from the previous
  // answer "BC".
  EXPECT_EQ(input_.questions[1].default_answer, u"bc");
}

TEST_F(WorkspaceWiring, TextToolsWorkOnTheOutputBox) {
  clipboard_.text = u"    one\r\n    two\r\n";
  // One click pastes the clipboard, removes the common indent of four spaces and the last line
  // break, and copies the result back with CR LF.
  c().command10->click();
  EXPECT_EQ(c().txt_out->toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_EQ(clipboard_.text, Text(u"one\r\ntwo"));
  c().txt_out->moveCursor(QTextCursor::End);
  // Nothing is selected and the caret is at the end, yet both lines move in by three spaces.
  c().command4[0]->click();
  EXPECT_EQ(c().txt_out->toPlainText(), QStringLiteral("   one\n   two"));
  c().command5->click();
  EXPECT_EQ(c().txt_out->toPlainText(), QString());
  c().command8->click();
  ASSERT_EQ(launcher_.opened.size(), 1u);
  EXPECT_EQ(launcher_.opened[0], JoinPath(Folder(), "macro.txt"));
}

}  // namespace
}  // namespace skeda
