// Places widgets by the twip figures of the layout.
#pragma once

#include <QRect>
#include <QWidget>

#include "window/layout.h"

namespace skeda {

inline QRect ToQRect(const TwipRect& rect) {
  const PixelRect px = ToPixels(rect);
  return {px.left, px.top, px.width, px.height};
}

inline void PlaceInTwips(QWidget* widget, const TwipRect& rect) {
  widget->setGeometry(ToQRect(rect));
}

}  // namespace skeda
