/*
 * Checks the five output buffers behind a single text box: switching by key and button, keeping
 * each buffer's text, and the captions and marker on the button bar. A switch stores the box's
 * text in the buffer being left and loads the new one, while captions are refreshed separately,
 * when the box loses the focus.
 */
#include "workspace/output_buffers.h"

#include "workspace/buffer_caption.h"
#include "workspace/key_codes.h"
#include "workspace_fixture.h"

namespace skeda {
namespace {

using BuffersTest = WorkspaceTest;

TEST_F(BuffersTest, CtrlPageKeysStepWithWrapAroundAndOnlyWithCtrlAlone) {
  struct Case {
    std::int16_t from;
    int key_code;
    int shift;
    std::int16_t to;
  };
  // The steps wrap within 0 to 4. Shift or Alt held together with Ctrl, or no Ctrl at all, leaves
  // the buffer as it was.
  const Case cases[] = {
      {4, kKeyPageDown, kCtrlDown, 0},
      {0, kKeyPageUp, kCtrlDown, 4},
      {2, kKeyPageDown, kCtrlDown, 3},
      {2, kKeyPageUp, kCtrlDown, 1},
      {2, kKeyPageDown, kCtrlDown | kShiftDown, 2},
      {2, kKeyPageUp, kCtrlDown | kAltDown, 2},
      {2, kKeyPageDown, 0, 2},
      {2, kKeyF3, kCtrlDown, 2},
  };
  for (const Case& c : cases) {
    workspace.buffers().SwitchBuffer(c.from);
    workspace.OnWindowKeyDown(c.key_code, c.shift);
    EXPECT_EQ(workspace.buffers().CurrentBuffer(), c.to) << c.from << " " << c.key_code;
    EXPECT_EQ(bar.marker, c.to) << c.from << " " << c.key_code;
  }
}

TEST_F(BuffersTest, EachBufferKeepsItsTextAndComesBackWithTheCaretAtTheStart) {
  Put(u"typed in 0", 5);
  workspace.buffers().ClickBufferButton(3);
  EXPECT_EQ(box.GetText(), u"");
  EXPECT_EQ(box.focus_count(), 1);
  Put(u"three", 2);
  // Two steps from buffer 3 pass through 4 and wrap to 0, whose text was stored when the button
  // for 3 was clicked.
  workspace.OnWindowKeyDown(kKeyPageDown, kCtrlDown);
  workspace.OnWindowKeyDown(kKeyPageDown, kCtrlDown);
  EXPECT_EQ(workspace.buffers().CurrentBuffer(), 0);
  EXPECT_EQ(box.GetText(), u"typed in 0");
  EXPECT_EQ(box.SelStart(), 0u);
  workspace.buffers().ClickBufferButton(3);
  EXPECT_EQ(box.GetText(), u"three");

  // The current buffer's own button reloads the text and puts the caret at the start.
  box.SetSelection(1, 2);
  workspace.buffers().ClickBufferButton(3);
  EXPECT_EQ(box.GetText(), u"three");
  EXPECT_EQ(box.SelStart(), 0u);
  EXPECT_EQ(box.SelLength(), 0u);
}

TEST_F(BuffersTest, TheCaptionOnlyChangesWhenTheOutputBoxLosesTheFocus) {
  Put(u"  first");
  workspace.OnOutputBoxLostFocus();
  workspace.buffers().ClickBufferButton(1);
  Put(u"second");
  // Switching by keyboard while the box has the focus refreshes no caption.
  workspace.OnWindowKeyDown(kKeyPageUp, kCtrlDown);
  EXPECT_EQ(bar.captions[0], u"first");
  // Still empty although buffer 1 holds text, since the box never lost the focus while that buffer
  // was current.
  EXPECT_EQ(bar.captions[1], u"");
  workspace.OnOutputBoxLostFocus();
  EXPECT_EQ(bar.captions[0], u"first");
}

TEST(BufferCaption, ShowsTheTrimmedHeadWithLineBreaksAsTwoSpaces) {
  struct Case {
    Text text;
    Text caption;
  };
  // Blanks are trimmed before line breaks become spaces, so a leading break keeps its two. Only CR
  // LF pairs are replaced; tabs and lone CR or LF stay. The limit of ten characters counts the
  // replaced form: nine letters and a break leave room for one of its spaces.
  const Case cases[] = {
      {u"  abc\r\ndefgh", u"abc  defgh"},
      {u"\r\nabc", u"  abc"},
      {u"", u""},
      {u"     ", u""},
      {u"\tab  ", u"\tab"},
      {u"a\rb\nc\r\r\n", u"a\rb\nc\r  "},
      {u"abcdefghi\r\nxyz", u"abcdefghi "},
      {u"0123456789abc", u"0123456789"},
      {Text(70000, u' ') + u"x" + Text(300, u'y'), u"xyyyyyyyyy"},
  };
  for (const Case& c : cases) EXPECT_EQ(BufferCaption(c.text), c.caption) << ToUtf8(c.text);
}

TEST_F(BuffersTest, RefusedSwitchesLeaveTheCurrentBuffer) {
  Put(u"run output");
  workspace.buffers().AllowSwitching(false);
  workspace.OnWindowKeyDown(kKeyPageDown, kCtrlDown);
  workspace.buffers().ClickBufferButton(2);
  EXPECT_EQ(workspace.buffers().CurrentBuffer(), 0);
  workspace.buffers().AllowSwitching(true);
  // Switching is allowed again here, so 5 and -1 are refused for lying outside 0 to 4. The switch
  // to 2 below shows that valid numbers work once more.
  workspace.buffers().SwitchBuffer(5);
  workspace.buffers().SwitchBuffer(-1);
  EXPECT_EQ(workspace.buffers().CurrentBuffer(), 0);
  EXPECT_EQ(box.GetText(), u"run output");
  workspace.buffers().SwitchBuffer(2);
  EXPECT_EQ(workspace.buffers().CurrentBuffer(), 2);
}

}  // namespace
}  // namespace skeda
