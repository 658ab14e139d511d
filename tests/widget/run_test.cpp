// The convert and "&now" commands in the window: the run's results, the busy indicator with
// the cancel button over the output box, and no second run or send while one is in progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "window_fixture.h"

namespace skeda {
namespace {

class RunTest : public WindowTest {
 protected:
  RunTest() {
    AddFile("rows.skd",
            "P:target\r\n[Text1]\r\n<\r\n\r\n[Text2]\r\n$I:$2-$1\r\n\r\n[Text3]\r\n>\r\n");
    Start();
  }
};

TEST_F(RunTest, ConvertFillsTheOutputBox) {
  clipboard_.text = u"a\tb\r\nc\td\r\n";
  c().command1->click();
  EXPECT_EQ(window_->output_box().GetText(), u"<\r\n1:b-a\r\n2:d-c\r\n>");
  EXPECT_EQ(c().txt_out->toPlainText(), QStringLiteral("<\n1:b-a\n2:d-c\n>"));
  EXPECT_TRUE(c().command9->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RunTest, ADirectRunShowsTheCancelButtonOverTheOutputAndRefusesASecondRun) {
  clipboard_.text = u"a\tb\r\nc\td\r\n";
  c().chk_file[1]->click();
  int checks = 0;
  keys_.while_typing = [&] {
    ++checks;
    EXPECT_TRUE(c().command9->isVisible());
    EXPECT_EQ(c().command9->parentWidget(), c().txt_out->parentWidget());
    // Drawn over the output box: later among its siblings.
    const auto& siblings = c().txt_out->parentWidget()->children();
    EXPECT_GT(siblings.indexOf(c().command9), siblings.indexOf(c().txt_out));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // What the user may do while events are processed: convert or send once more.
    c().command1->click();
    c().command3->click();
  };
  c().command1->click();
  EXPECT_EQ(keys_.lines.size(), 4u);  // "<", "1:b-a", "2:d-c", ">"
  EXPECT_EQ(checks, 4);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(window_->output_box().GetText(), u"");
  EXPECT_TRUE(c().command9->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RunTest, TheCancelButtonStopsARunWhenItGetsTheFocus) {
  clipboard_.text = u"a\tb\r\nc\td\r\ne\tf\r\n";
  c().chk_file[1]->click();
  keys_.while_typing = [&] {
    if (keys_.lines.size() == 1) c().command9->setFocus(Qt::MouseFocusReason);
  };
  c().command1->click();
  // The send stops after "<"; the run adds the lead-out and hands "<", "1:b-a", ">" over again.
  // Without the cancel five lines would be typed.
  EXPECT_EQ(keys_.lines.size(), 4u);
}

TEST_F(RunTest, DirectlyWithoutATargetAsksForOne) {
  c().txt_anwendung->clear();
  c().chk_file[1]->click();
  c().command1->click();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0], u"please enter name of receiving application (see taskbar)!");
  EXPECT_EQ(QApplication::focusWidget(), c().txt_anwendung);
}

TEST_F(RunTest, NowTypesTheOutputBoxOrSaysItCannot) {
  clipboard_.text = u"x\ty\r\n";
  c().command1->click();
  c().command3->click();
  EXPECT_EQ(activator_.titles.size(), 3u);
  EXPECT_TRUE(messages_.shown.empty());
  c().txt_anwendung->clear();
  c().command3->click();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0], u"can't send");
}

TEST_F(RunTest, ARunThatTheDesktopCannotTypeSaysWhy) {
  clipboard_.text = u"a\tb\r\nc\td\r\n";
  activator_.refusal = u"This compositor lets no program type into its windows.";
  c().chk_file[1]->click();
  c().command1->click();
  EXPECT_TRUE(keys_.lines.empty());
  // Once, though the lead-out is handed over too.
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0],
            u"can't send: This compositor lets no program type into its windows.");
}

// Each line handed over is cut short: the run stops its lines and says so once, though the
// lead-out is handed over too.
TEST_F(RunTest, ARunWhoseLineIsCutShortSaysWhyOnce) {
  clipboard_.text = u"a\tb\r\nc\td\r\n";
  keys_.cut_reason = u"The target window lost the keyboard focus after 2 of the line's 5 keys.";
  c().chk_file[1]->click();
  c().command1->click();
  EXPECT_EQ(keys_.lines.size(), 2u);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0],
            u"can't send: The target window lost the keyboard focus after 2 of the line's 5 keys.");
}

TEST_F(RunTest, TheOverflowMessageComesOnceAndTheLeadOutFollows) {
  Text input;
  for (int i = 0; i < 9000; ++i) input += u"row\tvalue\r\n";
  clipboard_.text = input;
  c().command1->click();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0], u"Overflow - please export to file!");
  const Text& output = window_->output_box().GetText();
  EXPECT_GT(output.size(), 63000u);
  EXPECT_TRUE(output.ends_with(u">"));
}

}  // namespace
}  // namespace skeda
