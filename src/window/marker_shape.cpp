/*
 * Fills the whole widget with orange, rounding the corners by half the height so that the ends
 * become semicircles.
 */
#include "window/marker_shape.h"

#include <QPainter>

namespace skeda {

void MarkerShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 128, 0));
  const qreal radius = height() / 2.0;
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

}  // namespace skeda
