/*
 * Works out control rectangles in twips and turns them into whole pixels. DefinedLayout supplies
 * the starting figures and ApplyResizeRules overwrites parts of them in place, so it needs a
 * filled layout. Its height and width rules apply independently, each above its own threshold.
 */
#include "window/layout.h"

#include <algorithm>
#include <cmath>

namespace skeda {

namespace {

int Px(float twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

PixelRect ToPixels(const TwipRect& rect) {
  // Sizes come from rounded edges: left 100 and width 100 give edges 7 and 13, so 6 pixels, though
  // 100 / 15 alone rounds to 7.
  const int left = Px(rect.left);
  const int top = Px(rect.top);
  return {left, top, Px(rect.left + rect.width) - left, Px(rect.top + rect.height) - top};
}

TwipSize StartSizeWithin(TwipSize available) {
  // The minimum is applied last and wins: 10000 by 8500 available gives 11195 by 8500.
  return {std::max(std::min(kStartSize.width, available.width), kMinimumSize.width),
          std::max(std::min(kStartSize.height, available.height), kMinimumSize.height)};
}

WindowLayout DefinedLayout() {
  WindowLayout layout;
  layout.frame2 = {0, 4320, 5655, 5295};
  layout.iteration = {120, 1680, 5415, 2655};
  layout.lead_out = {120, 8640, 5415, 975};
  layout.frame4 = {5760, 0, 5295, 9615};
  layout.export_option = {120, 240, 5055, 375};
  const float lefts[5] = {240, 1080, 2040, 3000, 3960};
  for (int i = 0; i < 5; ++i) layout.buffer_buttons[i] = {lefts[i], 1680, 975, 375};
  layout.marker = {240, 2040, 975, 100};
  layout.output = {120, 2100, 5055, 3615};
  return layout;
}

void ApplyResizeRules(WindowLayout& layout, TwipSize outer, int current_buffer) {
  const float h = outer.height;
  const float w = outer.width;
  if (h > 7560) {
    layout.frame2.height = h - 4735;
    // Starting at 4320 + 1680 in the window, the box ends at h - 1560, exactly where lead_out
    // begins.
    layout.iteration.height = h - 7560;
    layout.lead_out.top = h - 1560;
  }
  if (layout.output.top + 600 < h) {
    layout.frame4.height = h - 415;
    layout.output.height = h - layout.output.top - 600;
  }
  if (w > 6500) {
    layout.frame4.width = w - 5900;
    layout.output.width = w - 6150;
    auto& buttons = layout.buffer_buttons;
    buttons[0].left = layout.output.left;
    buttons[0].width = layout.output.width / 5;
    for (int i = 1; i < 5; ++i) {
      buttons[i].left = buttons[i - 1].left + buttons[i - 1].width;
      buttons[i].width = buttons[i - 1].width;
    }
    // Must follow the loop, which sets the button places; current_buffer has to be 0 to 4.
    layout.marker.left = buttons[current_buffer].left;
    layout.marker.width = buttons[current_buffer].width;
    layout.export_option.width = w - 6150;
  }
}

}  // namespace skeda
