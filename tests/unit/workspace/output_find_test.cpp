/*
 * Drives the search in the output box through the workspace's key handlers and checks which
 * characters end up selected. Ctrl+F goes to the window's handler and takes its search text from
 * the fake prompt, while F3 and Shift+F3 go to the box's handler and repeat the search from the
 * current selection. The search text outlives a key press, so the order of the steps within a
 * scenario matters.
 */
#include "workspace/output_find.h"

#include "workspace/key_codes.h"
#include "workspace_fixture.h"

namespace skeda {
namespace {

using FindTest = WorkspaceTest;

// A key press with the prompt's answer, or a selection by hand, and the selection expected
// after it.
struct Step {
  enum Key { kCtrlF, kF3, kShiftF3, kSelect } key;
  std::size_t start;
  std::size_t length;
  // Counts only for kCtrlF. An empty answer stands for a cancelled prompt, after which the caret
  // moves on by one, as F3 does with an empty search text.
  Text answer = u"";
};

struct Scenario {
  const char* name;
  Text text;
  std::size_t start;
  std::size_t length;
  std::vector<Step> steps;
};

TEST_F(FindTest, KeysSelectOccurrencesByThePositionRules) {
  using enum Step::Key;
  // Successive matches may overlap: in "aaaa" the search for "aa" selects 0, then 1, then 2, and
  // stays at 2 because no match begins later. Backward from 2 the expected start is 0, not 1, so
  // that direction skips the overlapping match.
  const Scenario scenarios[] = {
      {"repeated forward", u"abcabc", 0, 0, {{kCtrlF, 0, 3, u"abc"}, {kF3, 3, 3}, {kF3, 3, 3}}},
      {"overlapping forward",
       u"aaaa",
       0,
       0,
       {{kCtrlF, 0, 2, u"aa"}, {kF3, 1, 2}, {kF3, 2, 2}, {kF3, 2, 2}}},
      {"overlapping backward",
       u"aaaa",
       2,
       2,
       {{kCtrlF, 2, 2, u"aa"}, {kShiftF3, 0, 2}, {kShiftF3, 0, 2}}},
      {"case ignored", u"ABC", 0, 0, {{kCtrlF, 0, 3, u"abc"}}},
      {"non-ASCII letters both ways",
       u"ä x Ä",
       5,
       0,
       {{kCtrlF, 5, 0, u"ä"}, {kShiftF3, 4, 1}, {kShiftF3, 0, 1}, {kF3, 4, 1}}},
      {"non-ASCII word", u"Grüße ÄRGER", 0, 0, {{kCtrlF, 6, 5, u"ärger"}}},
      // Only the lengths of selection and search text are compared.
      {"hand-made selection",
       u"abcABCabc",
       0,
       0,
       {{kCtrlF, 0, 3, u"abc"}, {kSelect, 3, 3}, {kF3, 6, 3}, {kSelect, 3, 2}, {kF3, 3, 3}}},
      {"selected text offered and skipped", u"abcabc", 0, 3, {{kCtrlF, 3, 3, u"abc"}}},
      {"first character alone before the caret",
       u"abc",
       0,
       0,
       {{kCtrlF, 0, 1, u"a"}, {kShiftF3, 0, 1}}},
      {"empty search text moves the caret",
       u"abcd",
       1,
       0,
       {{kF3, 2, 0},
        {kF3, 3, 0},
        {kF3, 3, 0},
        {kShiftF3, 2, 0},
        {kShiftF3, 1, 0},
        {kShiftF3, 0, 0},
        {kShiftF3, 0, 0}}},
      {"empty search text collapses a selection", u"abcd", 1, 2, {{kF3, 1, 0}}},
      {"cancelled prompt", u"abcd", 0, 0, {{kCtrlF, 1, 0, u""}}},
      {"empty box", u"", 0, 0, {{kF3, 0, 0}, {kShiftF3, 0, 0}, {kCtrlF, 0, 0, u"x"}}},
  };
  for (const Scenario& s : scenarios) {
    // A new workspace for each scenario, since the scenarios with an empty search text need one in
    // which nothing has been searched for yet. It shares the fixture's box and prompt.
    OutputWorkspace fresh{
        {box, bar, input, messages, clipboard, launcher}, [] { return Text(); }, "app-folder"};
    Put(s.text, s.start, s.length);
    int step = 0;
    for (const Step& k : s.steps) {
      input.answer = k.answer;
      if (k.key == kCtrlF) fresh.OnWindowKeyDown(kKeyF, kCtrlDown);
      if (k.key == kF3) fresh.OnOutputBoxKeyDown(kKeyF3, 0);
      if (k.key == kShiftF3) fresh.OnOutputBoxKeyDown(kKeyF3, kShiftDown);
      if (k.key == kSelect) box.SetSelection(k.start, k.length);
      EXPECT_EQ(box.SelStart(), k.start) << s.name << ", step " << step;
      EXPECT_EQ(box.SelLength(), k.length) << s.name << ", step " << step;
      ++step;
    }
  }
}

TEST_F(FindTest, ThePromptOffersTheSelectionElseThePreviousSearchText) {
  Put(u"hello world", 6, 5);
  input.answer = u"o";
  workspace.OnWindowKeyDown(kKeyF, kCtrlDown);
  // With the match still selected, both rules would offer "o"; an empty selection leaves only the
  // previous search text to offer.
  box.SetSelection(0, 0);
  workspace.OnWindowKeyDown(kKeyF, kCtrlDown);
  ASSERT_EQ(input.questions.size(), 2u);
  EXPECT_EQ(input.questions[0].prompt, u"Search for");
  EXPECT_EQ(input.questions[0].title, u"Skeda");
  EXPECT_EQ(input.questions[0].default_answer, u"world");
  EXPECT_EQ(input.questions[1].default_answer, u"o");
  EXPECT_EQ(workspace.find().SearchText(), u"o");
  EXPECT_EQ(box.focus_count(), 2);
}

TEST_F(FindTest, OtherShiftStatesAndTheWindowsPreviewOfF3DoNothing) {
  Put(u"abab");
  input.answer = u"b";
  workspace.OnWindowKeyDown(kKeyF, kCtrlDown | kShiftDown);
  workspace.OnWindowKeyDown(kKeyF, kCtrlDown | kAltDown);
  workspace.OnWindowKeyDown(kKeyF, 0);
  EXPECT_TRUE(input.questions.empty());
  workspace.OnWindowKeyDown(kKeyF, kCtrlDown);
  // "b" stands at 1 and 3, so a forward search set off by one of the next four keys would show as
  // 3. The plain F3 at the end proves that this move was possible.
  ASSERT_EQ(box.SelStart(), 1u);
  workspace.OnOutputBoxKeyDown(kKeyF3, kCtrlDown);
  workspace.OnOutputBoxKeyDown(kKeyF3, kAltDown);
  workspace.OnOutputBoxKeyDown(kKeyF3, kShiftDown | kCtrlDown);
  workspace.OnWindowKeyDown(kKeyF3, 0);
  EXPECT_EQ(box.SelStart(), 1u);
  workspace.OnOutputBoxKeyDown(kKeyF3, 0);
  EXPECT_EQ(box.SelStart(), 3u);
}

}  // namespace
}  // namespace skeda
