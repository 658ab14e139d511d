#include "window/frm_skeda.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>

#include "window/twips.h"
#include "window_fixture.h"

namespace skeda {
namespace {

class FrmSkedaTest : public WindowTest {
 protected:
  // The base class is complete before this initializer runs, so Start can already use its fakes
  // and folder. The reference hides the base's unique_ptr of the same name, so tests here write
  // "window_." where tests built directly on WindowTest write "window_->".
  FrmSkedaTest() : window_(Start()) {}
  // Names of control arrays carry their index in parentheses, as in "cmdVal(2)". The result is
  // null when no child at any depth bears the name.
  QWidget* Control(const char* name) const {
    return window_.findChild<QWidget*>(QString::fromLatin1(name));
  }
  // Takes left, top, width and height in twips, 15 to a pixel: {0, 0, 5655, 1215} is a rectangle
  // of 377 x 81 pixels.
  QRect Twips(TwipRect rect) const { return ToQRect(rect); }

  FrmSkeda& window_;
};

TEST_F(FrmSkedaTest, HoldsEveryControlWithItsCaptionAndTooltip) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Skeda"));
  struct Expected {
    const char* name;
    const char* caption;
    const char* tooltip;
  };
  const Expected expected[] = {
      {"CmdFile(0)", "&new", "define a new macro"},
      {"CmdFile(1)", "&save", "save the current macro"},
      {"Command1", "con&vert", "convert clipboard to textbox or file"},
      {"Command2", "c&opy", "copy textbox to clipboord"},
      {"cmdVal(0)", "&A", ""},
      {"cmdVal(6)", "&G", ""},
      {"cmdCase(0)", "&1", ""},
      {"cmdCase(6)", "&7", ""},
      {"chkKeys", "&keys as text", "insert keys as text into macro"},
      {"Label5(0)", "Separators: Line", ""},
      {"txtLineSep", "", "additional list of charactor for separating lines"},
      {"Label3", "Field", ""},
      {"TxtFldSep", "", "additional list of charactor for separating fields"},
      {"chkDistinct", "Distinct results", ""},
      {"Label1", "Iterator", ""},
      {"Label2(0)", "Start:", ""},
      {"StartVal", "1", "starting value for iterator $I"},
      {"Label2(1)", "Skip:", ""},
      {"SkipVal", "0", "no. of input line to be skipped"},
      {"ChkTab", "Tab", ""},
      {"ChkFile(0)", "export to file", "mark to export converted text to file"},
      {"Command8", "Open it", ""},
      {"Label4", "send to", ""},
      {"TxtAnwendung", "",
       "Name der empfangenden Applikation (lt. Taskbar). Angabe eines eindeutigen Beginns reicht "
       "aus."},
      {"ChkFile(1)", "directly", "mark to send immediately to application"},
      {"Command3", "&now", "send to application now"},
      {"Command6", "&Insert", ""},
      {"Command4(0)", "Indent (&+)", ""},
      {"Command4(1)", "Indent (&-)", ""},
      {"Command10", "&Text C/AL", "Insert, Indent(-), Copy"},
      {"Command7", "Find (Ctrl-F)", ""},
      {"Command5", "Clear", ""},
      {"CmdClip(0)", "", ""},
      {"CmdClip(4)", "", ""},
      {"TxtOut", "", "result of conversion"},
      {"Command9", "", "convert clipboard to textbox or file"},
      {"TxtSkeda(0)", "",
       "here you place the leadin macro, use $A..$G for constants and $T for tabs"},
      {"TxtSkeda(1)", "",
       "here you place the iteration macro, use $A..$G for constants, $1..$7 for fields, $I "
       "for iterator and $T for tabs"},
      {"TxtSkeda(2)", "",
       "here you place the leadout macro, use $A..$G for constants and $T for tabs"},
      {"LstCase(3)", "", "how to normalize fieldnames"},
  };
  for (const Expected& e : expected) {
    QWidget* widget = Control(e.name);
    // ASSERT, because the lines below dereference the widget; a wrong name ends the test here with
    // that name in the message.
    ASSERT_NE(widget, nullptr) << e.name;
    QString caption;
    // These widget classes do not derive from one another, so at most one cast succeeds. A list
    // such as LstCase(3) matches none and leaves the caption null, which compares equal to the
    // empty text in the table.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) caption = edit->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) caption = box->toPlainText();
    EXPECT_EQ(caption, QString::fromUtf8(e.caption)) << e.name;
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(e.tooltip)) << e.name;
  }
  const QStringList items = {QStringLiteral("don't\t"), QStringLiteral("Word"),
                             QStringLiteral("lower"), QStringLiteral("UPPER")};
  for (QListWidget* list : c().lst_case) {
    ASSERT_EQ(list->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->item(i)->text(), items[i]);
    // -1 is Qt's row for "no current item": without a loaded definition no case mode is marked,
    // not even the first entry.
    EXPECT_EQ(list->currentRow(), -1);
  }
  EXPECT_FALSE(c().cmb_skeda->isEditable());
  EXPECT_TRUE(c().command9->isDefault());
  // isHidden tells whether the button itself was hidden, whatever the state of its parents. It is
  // the cancel button, which appears during a run.
  EXPECT_TRUE(c().command9->isHidden());
  // QFontInfo describes the face Qt really picked, so this fails if the requested family is
  // missing and a proportional one steps in.
  EXPECT_TRUE(QFontInfo(c().txt_out->font()).fixedPitch());
  EXPECT_TRUE(QFontInfo(c().txt_skeda[1]->font()).fixedPitch());
  EXPECT_DOUBLE_EQ(c().txt_out->font().pointSizeF(), 8.25);
  EXPECT_TRUE(c().label1->font().underline());
  EXPECT_FALSE(c().command1->icon().isNull());
  EXPECT_EQ(c().command1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(FrmSkedaTest, ControlsStandWhereTheyAreDefined) {
  // Places are relative to each control's parent, as geometry() reports them, so two controls in
  // different frames may have overlapping numbers here.
  const std::pair<const char*, TwipRect> places[] = {
      {"Frame3", {0, 0, 5655, 1215}},          {"Frame1", {0, 1200, 5655, 3135}},
      {"CmdFile(1)", {1320, 240, 1095, 855}},  {"cmdVal(2)", {120, 720, 495, 255}},
      {"txtVal(2)", {600, 720, 3075, 285}},    {"LstCase(6)", {4440, 1680, 975, 255}},
      {"StartVal", {4680, 2280, 735, 285}},    {"ChkTab", {3120, 3360, 615, 255}},
      {"TxtSkeda(0)", {120, 5040, 5415, 975}}, {"cmbSkeda", {120, 240, 5415, 315}},
      {"TxtAnwendung", {960, 600, 2175, 375}}, {"Command5", {4440, 1080, 735, 495}},
      {"Command9", {120, 2040, 1935, 1695}},
  };
  for (const auto& [name, place] : places) {
    EXPECT_EQ(Control(name)->geometry(), Twips(place)) << name;
  }
}

TEST_F(FrmSkedaTest, StartsAtItsStartSizeAndLaysItselfOut) {
  // 13000 twips are 866.67 pixels, which no whole-pixel frame can give back: 867 pixels would read
  // as 13005. The window therefore has to report the start size it was given, not one measured
  // from its frame.
  EXPECT_FLOAT_EQ(window_.outer_size().width, 13000);
  EXPECT_FLOAT_EQ(window_.outer_size().height, 9000);
  EXPECT_EQ(c().frame2->geometry(), Twips({0, 4320, 5655, 4265}));
  // The heights hang together: 7440, the top of the lead-out box, is Frame2's top of 4320 plus the
  // iteration box's top of 1680 and its height of 1440. A change to one of these numbers moves the
  // others.
  EXPECT_EQ(c().txt_skeda[1]->geometry(), Twips({120, 1680, 5415, 1440}));
  EXPECT_EQ(c().txt_skeda[2]->geometry(), Twips({120, 7440, 5415, 975}));
  EXPECT_EQ(c().frame4->geometry(), Twips({5760, 0, 7100, 8585}));
  EXPECT_EQ(c().txt_out->geometry(), Twips({120, 2100, 6850, 6300}));
  EXPECT_EQ(c().chk_file[0]->geometry(), Twips({120, 240, 6850, 375}));
  // The five buffer buttons share the width of the output box: 6850 / 5 = 1370, so their left
  // edges run from 120 in steps of 1370.
  const float lefts[5] = {120, 1490, 2860, 4230, 5600};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c().cmd_clip[i]->geometry(), Twips({lefts[i], 1680, 1370, 375})) << i;
  }
  EXPECT_EQ(c().shape1->geometry(), Twips({120, 2040, 1370, 100}));
}

TEST_F(FrmSkedaTest, FollowsEveryResize) {
  // The outer size is the frame geometry: 1000 x 700 pixels are 15000 x 10500 twips.
  const QSize frame = window_.frameGeometry().size() - window_.size();
  window_.resize(QSize(1000, 700) - frame);
  EXPECT_FLOAT_EQ(window_.outer_size().width, 15000);
  EXPECT_EQ(c().txt_out->geometry(), Twips({120, 2100, 8850, 7800}));
  EXPECT_EQ(c().txt_skeda[1]->geometry(), Twips({120, 1680, 5415, 2940}));
  EXPECT_EQ(c().cmd_clip[4]->geometry(), Twips({120 + 4 * 1770, 1680, 1770, 375}));
}

// Pairs of sibling controls that overlap, each as "name/name" in the order of the window's
// children; and the controls that stick out of their container.
std::set<std::string> Overlaps(const QWidget& window) {
  std::set<std::string> found;
  QList<const QWidget*> parents = window.findChildren<const QWidget*>();
  parents.append(&window);
  for (const QWidget* parent : parents) {
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < children.size(); ++i) {
      const QWidget* a = children[i];
      if (a->isHidden() || a->objectName().isEmpty()) continue;
      if (!parent->rect().contains(a->geometry()))
        found.insert(a->objectName().toStdString() + "/cut");
      for (qsizetype j = i + 1; j < children.size(); ++j) {
        const QWidget* b = children[j];
        if (b->isHidden() || b->objectName().isEmpty()) continue;
        if (a->geometry().intersects(b->geometry())) {
          found.insert(a->objectName().toStdString() + "/" + b->objectName().toStdString());
        }
      }
    }
  }
  return found;
}

TEST_F(FrmSkedaTest, KeepsAMinimumSizeAtWhichNoControlCoversAnotherOrIsCut) {
  // The overlaps the layout has by design: the window-level boxes over the frames, "Open it"
  // over the end of "export to file", the marker over the output box.
  const std::set<std::string> designed = Overlaps(window_);
  const QSize frame = window_.frameGeometry().size() - window_.size();
  window_.resize(QSize(300, 150) - frame);
  const QSize minimum(ToQRect({0, 0, kMinimumSize.width, kMinimumSize.height}).size());
  EXPECT_EQ(window_.frameGeometry().size(), minimum);
  EXPECT_EQ(Overlaps(window_), designed);
  EXPECT_GE(c().txt_skeda[1]->height(), 3 * c().txt_skeda[1]->fontMetrics().height());
  window_.resize(minimum - frame - QSize(1, 1));
  EXPECT_EQ(window_.frameGeometry().size(), minimum);
}

// Checking one box clears the other, but clearing one does not set the other: after the last click
// both are off, which a pair of radio buttons would not allow.
TEST_F(FrmSkedaTest, RunOptionsExcludeEachOther) {
  QCheckBox* file = c().chk_file[0];
  QCheckBox* directly = c().chk_file[1];
  directly->click();
  file->click();
  EXPECT_TRUE(file->isChecked());
  EXPECT_FALSE(directly->isChecked());
  directly->click();
  EXPECT_FALSE(file->isChecked());
  EXPECT_TRUE(directly->isChecked());
  directly->click();
  EXPECT_FALSE(file->isChecked());
  EXPECT_FALSE(directly->isChecked());
}

TEST_F(FrmSkedaTest, LetterAndDigitButtonsMoveTheFocusToTheirRow) {
  c().cmd_val[2]->click();
  EXPECT_EQ(QApplication::focusWidget(), c().txt_val[2]);
  QTest::keyClick(&window_, Qt::Key_7, Qt::AltModifier);
  // An access key presses a button through Qt's animated click, whose release comes from a timer.
  // The focus therefore moves a moment later, and QTRY_COMPARE waits for it where a plain
  // comparison would be too early.
  QTRY_COMPARE(QApplication::focusWidget(), c().lst_case[6]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  QTRY_COMPARE(QApplication::focusWidget(), c().txt_val[2]);
}

// "&new" and "&now" both claim Alt+N. Qt treats such a shortcut as ambiguous and hands the focus
// from one button to the next without pressing either. Which comes first is left open, hence the
// set. A pressed "&new" would ask for a name and "&now" without a target would show a message, so
// both fakes must stay empty.
TEST_F(FrmSkedaTest, TheSharedAccessKeyNMovesTheFocusWithoutPressing) {
  c().txt_val[0]->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  QWidget* first = QApplication::focusWidget();
  QTest::keyClick(first, Qt::Key_N, Qt::AltModifier);
  QWidget* second = QApplication::focusWidget();
  const std::set<QWidget*> both = {first, second};
  EXPECT_EQ(both, (std::set<QWidget*>{c().cmd_file[0], c().command3}));
  EXPECT_TRUE(input_.questions.empty());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(FrmSkedaTest, KeysAsTextSendsTheFocusToTheIterationTemplate) {
  c().txt_val[0]->setFocus();
  c().chk_keys->click();
  EXPECT_EQ(QApplication::focusWidget(), c().txt_skeda[1]);
  // The focus is moved away again so that the second click, which clears the box, has to bring it
  // back by itself.
  c().txt_val[0]->setFocus();
  c().chk_keys->click();
  EXPECT_EQ(QApplication::focusWidget(), c().txt_skeda[1]);
}

TEST_F(FrmSkedaTest, NumericBoxesSelectOnEntryAndBecomeWholeNumbersOnExit) {
  QLineEdit* skip = c().skip_val;
  skip->setText(QStringLiteral("12"));
  skip->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(skip->selectedText(), QStringLiteral("12"));
  // Leaving the box keeps the leading number and drops the rest, so "12abc" becomes "12", and the
  // definition receives the corrected text too.
  skip->setText(QStringLiteral("12abc"));
  c().txt_val[0]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(skip->text(), QStringLiteral("12"));
  EXPECT_EQ(window_.definition().skip_lines, u"12");

  c().start_val->setFocus(Qt::TabFocusReason);
  // Entering the box selected its initial "1", so typing replaces it. The definition follows the
  // raw text "3.5" while the box has the focus; rounding to 4 happens on leaving.
  QTest::keyClicks(c().start_val, QStringLiteral("3.5"));
  EXPECT_EQ(window_.definition().iterator_start, u"3.5");
  c().txt_val[0]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(c().start_val->text(), QStringLiteral("4"));
}

TEST_F(FrmSkedaTest, PanelEditsChangeTheDefinitionAtOnce) {
  QTest::keyClicks(c().txt_val[1], QStringLiteral("beta"));
  QTest::keyClicks(c().txt_anwendung, QStringLiteral("xterm"));
  c().chk_tab->click();
  // Row 3 is "UPPER" in the order don't, Word, lower, UPPER, and list 2 belongs to the third
  // field.
  c().lst_case[2]->setCurrentRow(3);
  QTest::keyClicks(c().txt_skeda[1], QStringLiteral("$1"));
  QTest::keyClick(c().txt_skeda[1], Qt::Key_Return);
  const MacroDefinition& d = window_.definition();
  EXPECT_EQ(d.constants[1], u"beta");
  EXPECT_EQ(d.target_application, u"xterm");
  EXPECT_TRUE(d.tab_separates_lines);
  EXPECT_EQ(d.case_modes[2], CaseMode::kUpper);
  // Return adds one line break to the widget, but the definition holds it as CR LF.
  EXPECT_EQ(d.templates[1], u"$1\r\n");
}

// Holds with "keys as text" off. Shift is written as "+" and Ctrl as "^" before the token, so a
// typed "+" or "^" goes into parentheses to stay a plain character. Home is not recorded here: it
// moves the caret to the start, which is why "(^)" stands in front of the first {F5}.
TEST_F(FrmSkedaTest, FunctionKeysAreAlwaysRecorded) {
  QPlainTextEdit* editor = c().txt_skeda[0];
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_F5);
  QTest::keyClick(editor, Qt::Key_F5, Qt::ShiftModifier);
  QTest::keyClick(editor, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClicks(editor, QStringLiteral("a+"));
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClicks(editor, QStringLiteral("^"));
  EXPECT_EQ(Editor(0), QStringLiteral("(^){F5}+{F5}^+{F1}a(+)"));
  EXPECT_EQ(window_.definition().templates[0], u"(^){F5}+{F5}^+{F1}a(+)");
}

// With recording on, editing keys leave the caret and text alone and write tokens instead, so the
// result reads in the order of typing. The letter x is recorded as the key X, and Shift pressed
// alone adds nothing.
TEST_F(FrmSkedaTest, KeysAsTextRecordsEditingKeysAndLetters) {
  c().chk_keys->click();
  QPlainTextEdit* editor = c().txt_skeda[1];
  ASSERT_EQ(QApplication::focusWidget(), editor);
  QTest::keyClicks(editor, QStringLiteral("x"));
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClick(editor, Qt::Key_Return);
  // Alt+A is also the access key of the "&A" button, which would move the focus to its row. The
  // editor must take the key first and record "%A"; the focus check at the end proves it.
  QTest::keyClick(editor, Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(editor, Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyClicks(editor, QStringLiteral("5%"));
  EXPECT_EQ(Editor(1), QStringLiteral("X{HOME}{DEL}^C+{END}{BKSP} {TAB}{ENTER}%A5(%)"));
  EXPECT_EQ(QApplication::focusWidget(), editor);
}

// Down would normally drop the selection and move the caret. Its token instead takes the place of
// the selected text, leaving nothing of "5 5 5".
TEST_F(FrmSkedaTest, ATokenReplacesTheSelection) {
  c().chk_keys->click();
  QPlainTextEdit* editor = c().txt_skeda[1];
  QTest::keyClicks(editor, QStringLiteral("5 5 5"));
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(Editor(1), QStringLiteral("{DOWN}"));
}

// Tab has to arrive as a character; if it served to change the focus, the editor would lose both
// the tab and the keys after it.
TEST_F(FrmSkedaTest, WithoutKeysAsTextTabAndEnterReachTheEditor) {
  QPlainTextEdit* editor = c().txt_skeda[1];
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("a"));
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, QStringLiteral("b"));
  EXPECT_EQ(Editor(1), QStringLiteral("a\t\nb"));
  EXPECT_EQ(QApplication::focusWidget(), editor);
}

// "export to" with a path longer than the room left of "Open it".
TEST_F(WindowTest, TheExportCaptionElidesItsPathInTheMiddleAndShowsItWholeAsToolTip) {
  const std::string folder =
      Folder() + "/a folder with a long name/that holds the definitions/of one user";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/x.skd", std::ios::binary) << "[Text2]\r\n$1\r\n";
  window_ = std::make_unique<FrmSkeda>(FrmSkedaServices{
      files_, folder, clipboard_, launcher_, activator_, keys_, sleeper_, &messages_, &input_});
  window_->show();
  const QCheckBox* option = c().chk_file[0];
  const QString whole =
      QStringLiteral("export to ") + QString::fromStdString(folder) + QStringLiteral("/macro.txt");
  const QString shown = option->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("export to /"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/macro.txt"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  // The caption ends left of "Open it".
  QStyleOptionButton style_option;
  style_option.initFrom(option);
  const int left =
      option->style()->subElementRect(QStyle::SE_CheckBoxContents, &style_option, option).left();
  EXPECT_LE(option->x() + left + option->fontMetrics().horizontalAdvance(shown), c().command8->x());
  EXPECT_EQ(option->toolTip(), QStringLiteral("mark to export converted text to file\n") + whole);
  EXPECT_EQ(option->accessibleName(), whole);
}

}  // namespace
}  // namespace skeda
