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
  for (int i = 0; i < kCorner; ++i) {
    painter.fillRect(kCorner, i, middle_width, 1, Pixel(picture, kCorner, i));
    painter.fillRect(kCorner, h - kCorner + i, middle_width, 1, Pixel(picture, kCorner, far + i));
    painter.fillRect(i, kCorner, 1, middle_height, Pixel(picture, i, kCorner));
    painter.fillRect(w - kCorner + i, kCorner, 1, middle_height, Pixel(picture, far + i, kCorner));
  }
  painter.fillRect(kCorner, kCorner, middle_width, middle_height, Pixel(picture, kCorner, kCorner));
}

}  // namespace skeda
