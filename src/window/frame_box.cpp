#include "window/frame_box.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace skeda {

namespace {

// Wider than the corner and the top margin of the styles' frames; the picture keeps a few
// middle pixels beside them, where every line of the frame has reached its own colour.
constexpr int kCorner = 12;
constexpr int kSide = 2 * kCorner + 4;

QColor Pixel(const QImage& picture, int x, int y) {
  return QColor::fromRgba(picture.pixel(x, y));
}

// Fills the lines of one edge, each in the colour of its pixel in the picture (colour(i) for line
// i); lines of one colour are filled at once, since every fill pays for clipping to the controls.
template <class Colour, class Area>
void FillEdge(QPainter& painter, Colour colour, Area area) {
  for (int first = 0; first < kCorner;) {
    const QColor run_colour = colour(first);
    int end = first + 1;
    while (end < kCorner && colour(end) == run_colour) ++end;
    painter.fillRect(area(first, end - first), run_colour);
    first = end;
  }
}

}  // namespace

FrameBox::FrameBox(QWidget* parent) : QGroupBox(parent) {
  // Every pixel is painted here, so the window need not fill its background below first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameBox::paintEvent(QPaintEvent* event) {
  const QBrush background = parentWidget()->palette().brush(parentWidget()->backgroundRole());
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const bool flat = title().isEmpty() && !isCheckable() && background.style() == Qt::SolidPattern &&
                    background.isOpaque() && devicePixelRatio() == 1 && w >= kSide && h >= kSide;
  if (!flat) {
    painter.setBrushOrigin(-pos());
    painter.fillRect(rect(), background);
    painter.end();
    QGroupBox::paintEvent(event);
    return;
  }
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  option.rect = QRect(0, 0, kSide, kSide);
  QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  picture.fill(background.color());
  {
    QPainter small(&picture);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &small, this);
  }
  const int far = kSide - kCorner;
  painter.drawImage(0, 0, picture, 0, 0, kCorner, kCorner);
  painter.drawImage(w - kCorner, 0, picture, far, 0, kCorner, kCorner);
  painter.drawImage(0, h - kCorner, picture, 0, far, kCorner, kCorner);
  painter.drawImage(w - kCorner, h - kCorner, picture, far, far, kCorner, kCorner);
  const int middle_width = w - 2 * kCorner;
  const int middle_height = h - 2 * kCorner;
  FillEdge(
      painter, [&](int i) { return Pixel(picture, kCorner, i); },
      [&](int i, int n) { return QRect(kCorner, i, middle_width, n); });
  FillEdge(
      painter, [&](int i) { return Pixel(picture, kCorner, far + i); },
      [&](int i, int n) { return QRect(kCorner, h - kCorner + i, middle_width, n); });
  FillEdge(
      painter, [&](int i) { return Pixel(picture, i, kCorner); },
      [&](int i, int n) { return QRect(i, kCorner, n, middle_height); });
  FillEdge(
      painter, [&](int i) { return Pixel(picture, far + i, kCorner); },
      [&](int i, int n) { return QRect(w - kCorner + i, kCorner, n, middle_height); });
  painter.fillRect(kCorner, kCorner, middle_width, middle_height, Pixel(picture, kCorner, kCorner));
}

}  // namespace skeda
