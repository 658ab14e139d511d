/*
 * Checks the rules that fit the window's controls to its outer size in twips, and the conversion
 * of the result to pixels. The rules change an existing layout in place, and a rule below its
 * threshold leaves the earlier figures standing. The tests therefore lay out the start size first
 * and then apply other sizes to a copy.
 */
#include "window/layout.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

WindowLayout LaidOut(TwipSize outer, int current_buffer = 0) {
  WindowLayout layout = DefinedLayout();
  ApplyResizeRules(layout, outer, current_buffer);
  return layout;
}

TEST(ResizeRules, StartSizeGivesTheFiguresOfTheDesign) {
  const WindowLayout layout = LaidOut(kStartSize);
  EXPECT_FLOAT_EQ(layout.frame2.height, 4265);
  EXPECT_FLOAT_EQ(layout.iteration.height, 1440);
  EXPECT_FLOAT_EQ(layout.lead_out.top, 7440);
  EXPECT_FLOAT_EQ(layout.frame4.width, 7100);
  EXPECT_FLOAT_EQ(layout.frame4.height, 8585);
  EXPECT_FLOAT_EQ(layout.output.width, 6850);
  EXPECT_FLOAT_EQ(layout.output.height, 6300);
  // The five buttons share the output box's width: 6850 / 5 = 1370, so each starts 1370 after the
  // one before, from 120.
  const float lefts[5] = {120, 1490, 2860, 4230, 5600};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(layout.buffer_buttons[i].left, lefts[i]) << i;
    EXPECT_FLOAT_EQ(layout.buffer_buttons[i].width, 1370) << i;
  }
  EXPECT_FLOAT_EQ(layout.export_option.width, 6850);
  EXPECT_FLOAT_EQ(layout.marker.left, 120);
  EXPECT_FLOAT_EQ(layout.marker.width, 1370);
}

// Each threshold is tried at its exact value, where nothing may move, and one twip above. The
// heights are the outer height less the threshold, so 7561 - 7560 leaves 1.
TEST(ResizeRules, EachRuleActsOnlyAboveItsThreshold) {
  const WindowLayout started = LaidOut(kStartSize);
  WindowLayout layout = started;
  ApplyResizeRules(layout, {13000, 7560}, 0);
  EXPECT_FLOAT_EQ(layout.iteration.height, started.iteration.height);
  EXPECT_FLOAT_EQ(layout.frame2.height, started.frame2.height);
  EXPECT_FLOAT_EQ(layout.lead_out.top, started.lead_out.top);
  ApplyResizeRules(layout, {13000, 7561}, 0);
  EXPECT_FLOAT_EQ(layout.iteration.height, 1);

  layout = started;
  ApplyResizeRules(layout, {13000, 2700}, 0);
  EXPECT_FLOAT_EQ(layout.frame4.height, started.frame4.height);
  EXPECT_FLOAT_EQ(layout.output.height, started.output.height);
  ApplyResizeRules(layout, {13000, 2701}, 0);
  EXPECT_FLOAT_EQ(layout.output.height, 1);

  layout = started;
  ApplyResizeRules(layout, {6500, 9000}, 0);
  EXPECT_FLOAT_EQ(layout.output.width, started.output.width);
  EXPECT_FLOAT_EQ(layout.buffer_buttons[4].left, started.buffer_buttons[4].left);
  ApplyResizeRules(layout, {6501, 9000}, 0);
  // The width rule starts above 6500 but subtracts 6150: 6501 - 6150 = 351, and a fifth of that is
  // 70.2 for each button.
  EXPECT_FLOAT_EQ(layout.output.width, 351);
  EXPECT_FLOAT_EQ(layout.buffer_buttons[0].width, 70.2f);
  EXPECT_FLOAT_EQ(layout.buffer_buttons[4].width, 70.2f);
}

TEST(ResizeRules, AMinimizedSizeChangesNothing) {
  const WindowLayout started = LaidOut(kStartSize, 2);
  WindowLayout layout = started;
  // Both figures lie below every threshold, 2400 under 6500 and 450 under 2700 and 7560, so the
  // last usable layout survives minimizing.
  ApplyResizeRules(layout, {2400, 450}, 2);
  EXPECT_EQ(ToPixels(layout.output), ToPixels(started.output));
  EXPECT_EQ(ToPixels(layout.iteration), ToPixels(started.iteration));
  EXPECT_EQ(ToPixels(layout.marker), ToPixels(started.marker));
}

TEST(ResizeRules, TheMarkerFollowsTheCurrentBuffer) {
  const WindowLayout layout = LaidOut({16000, 9000}, 3);
  EXPECT_FLOAT_EQ(layout.marker.left, layout.buffer_buttons[3].left);
  EXPECT_FLOAT_EQ(layout.marker.width, layout.buffer_buttons[3].width);
  EXPECT_FLOAT_EQ(layout.marker.top, 2040);
}

// At 15 twips a pixel, the second button runs from 1490 to 2860, which round to 99 and 191, a
// width of 92. Rounding its width of 1370 alone would give 91 and leave a gap of one pixel.
TEST(Pixels, RoundEachEdgeSoNeighboursTouch) {
  const WindowLayout layout = LaidOut(kStartSize);
  const PixelRect first = ToPixels(layout.buffer_buttons[0]);
  EXPECT_EQ(first, (PixelRect{8, 112, 91, 25}));
  for (int i = 1; i < 5; ++i) {
    const PixelRect left = ToPixels(layout.buffer_buttons[i - 1]);
    const PixelRect right = ToPixels(layout.buffer_buttons[i]);
    EXPECT_EQ(left.left + left.width, right.left) << i;
  }
  const PixelRect output = ToPixels(layout.output);
  const PixelRect last = ToPixels(layout.buffer_buttons[4]);
  EXPECT_EQ(last.left + last.width, output.left + output.width);
}

}  // namespace
}  // namespace skeda
