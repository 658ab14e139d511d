// Places and sizes of the controls that follow the window's size, in twips.
#pragma once

#include <array>

namespace skeda {

// 15 twips are one device-independent pixel.
inline constexpr float kTwipsPerPixel = 15.0f;

struct TwipSize {
  float width = 0;
  float height = 0;
};

// Left and top relative to the control's container, then width and height.
struct TwipRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// A rectangle in whole pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Edges are rounded each by itself, so rectangles that touch in twips touch in pixels.
PixelRect ToPixels(const TwipRect& rect);

// The outer size the window takes when it loads.
inline constexpr TwipSize kStartSize{13000, 9000};
// The smallest outer size at which every control keeps its defined place and size, none covers
// another, and the iteration editor shows three lines: the output frame holds its controls as
// defined, and the left column has room for its three editors.
inline constexpr TwipSize kMinimumSize{11195, 8280};
// The client area as the window is defined.
inline constexpr TwipSize kDefinedClientSize{11055, 9660};

// Every control the resize rules move or size. Containers: frame2 and frame4 the window,
// iteration the left frame, lead_out the window, the rest the output frame.
struct WindowLayout {
  TwipRect frame2;
  TwipRect iteration;
  TwipRect lead_out;
  TwipRect frame4;
  TwipRect export_option;
  std::array<TwipRect, 5> buffer_buttons;
  TwipRect marker;
  TwipRect output;
};

// The start size on a screen whose available area is the size given: within that area, but
// never below the minimum size.
TwipSize StartSizeWithin(TwipSize available);

// The places and sizes as the window is defined, before any resize.
WindowLayout DefinedLayout();

// Lays the window out for its outer size; what a rule does not touch keeps its value.
void ApplyResizeRules(WindowLayout& layout, TwipSize outer, int current_buffer);

}  // namespace skeda
