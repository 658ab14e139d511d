#include "window/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <functional>

namespace skeda {

namespace {

constexpr int kSide = 48;

void DrawPage(QPainter& p, QRectF page) {
  p.setPen(QPen(QColor(80, 80, 80), 2));
  p.setBrush(Qt::white);
  p.drawRect(page);
  p.setPen(QPen(QColor(150, 150, 150), 2));
  // Text lines start 8 below the top, 6 apart, and stop short of the bottom edge. A page from 5 to
  // 41 gets lines at 13, 19, 25 and 31; 37 is no longer below the limit.
  for (qreal y = page.top() + 8; y < page.bottom() - 4; y += 6) {
    p.drawLine(QPointF(page.left() + 5, y), QPointF(page.right() - 5, y));
  }
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, QColor color) {
  p.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  // A step of length 10 from the tip back along the shaft; dividing by the length requires two
  // different points. From (24, 24) to (43, 24) it is (-10, 0), and the side step of 6 puts the
  // barb ends at (33, 18) and (33, 30).
  const QPointF back = (from - to) / std::hypot(from.x() - to.x(), from.y() - to.y()) * 10;
  const QPointF side(-back.y() * 0.6, back.x() * 0.6);
  p.drawLine(to, to + back + side);
  p.drawLine(to, to + back - side);
}

// The picture drawn on a square of kSide units, scaled to the pixmap's size.
QPixmap Draw(Picture picture, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size.width() / qreal(kSide), size.height() / qreal(kSide));
  switch (picture) {
    case Picture::kNew:
      DrawPage(p, QRectF(9, 5, 26, 36));
      p.setPen(QPen(QColor(40, 140, 40), 5));
      p.drawLine(QPointF(36, 30), QPointF(36, 46));
      p.drawLine(QPointF(28, 38), QPointF(44, 38));
      break;
    case Picture::kSave:
      p.setPen(QPen(QColor(30, 60, 120), 2));
      p.setBrush(QColor(60, 100, 180));
      p.drawRoundedRect(QRectF(6, 6, 36, 36), 3, 3);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(13, 6, 22, 13));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(13, 27, 22, 15));
      break;
    case Picture::kConvert:
      p.setPen(QPen(QColor(80, 80, 80), 2));
      p.setBrush(Qt::white);
      for (int row = 0; row < 3; ++row) p.drawRect(QRectF(4, 8 + row * 11, 16, 9));
      DrawArrow(p, QPointF(24, 24), QPointF(43, 24), QColor(40, 110, 200));
      break;
    case Picture::kCopy:
      DrawPage(p, QRectF(5, 4, 24, 30));
      DrawPage(p, QRectF(17, 14, 24, 30));
      break;
    case Picture::kCancel: {
      QPainterPath octagon;
      const qreal c = kSide / 2.0, r = kSide / 2.0 - 3, s = r * 0.4142;
      octagon.moveTo(c - s, c - r);
      octagon.lineTo(c + s, c - r);
      octagon.lineTo(c + r, c - s);
      octagon.lineTo(c + r, c + s);
      octagon.lineTo(c + s, c + r);
      octagon.lineTo(c - s, c + r);
      octagon.lineTo(c - r, c + s);
      octagon.lineTo(c - r, c - s);
      octagon.closeSubpath();
      p.setPen(QPen(Qt::white, 2));
      p.setBrush(QColor(200, 30, 30));
      p.drawPath(octagon);
      p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(16, 16), QPointF(32, 32));
      p.drawLine(QPointF(32, 16), QPointF(16, 32));
      break;
    }
    case Picture::kWindow:
      p.setPen(QPen(QColor(60, 60, 60), 2));
      p.setBrush(QColor(255, 128, 0));
      p.drawRoundedRect(QRectF(3, 3, 42, 42), 6, 6);
      p.setBrush(Qt::white);
      for (int row = 0; row < 3; ++row) p.drawRect(QRectF(9, 10 + row * 10, 14, 7));
      DrawArrow(p, QPointF(26, 24), QPointF(40, 24), Qt::white);
      break;
  }
  return pixmap;
}

// The names are standard freedesktop ones except the window's own.
const char* ThemeName(Picture picture) {
  switch (picture) {
    case Picture::kNew:
      return "document-new";
    case Picture::kSave:
      return "document-save";
    case Picture::kConvert:
      return "system-run";
    case Picture::kCopy:
      return "edit-copy";
    case Picture::kCancel:
      return "process-stop";
    case Picture::kWindow:
      return "skeda";
  }
  return "";
}

// Every pixmap is made at the size in device pixels that it is shown at: a picture drawn anew,
// or the theme's image of that size, never a small image scaled up (a theme without images for
// a scale of 2 would give its 24-pixel image for a 24-pixel icon on a screen scaled by 2).
class SharpIconEngine final : public QIconEngine {
 public:
  using Make = std::function<QPixmap(QSize, QIcon::Mode, QIcon::State)>;
  explicit SharpIconEngine(Make make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device()->devicePixelRatioF();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // The size is in device pixels already.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    QPixmap pixmap = make_(size, mode, state);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new SharpIconEngine(make_); }

 private:
  Make make_;
};

}  // namespace

QIcon PictureIcon(Picture picture) {
  return QIcon(new SharpIconEngine([picture](QSize size, QIcon::Mode mode, QIcon::State) {
    QPixmap drawn = Draw(picture, size);
    if (mode == QIcon::Normal || mode == QIcon::Active) return drawn;
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
  }));
}

QIcon ThemeIcon(Picture picture, const QIcon& drawn) {
  const QIcon theme = QIcon::fromTheme(QString::fromLatin1(ThemeName(picture)));
  if (theme.isNull()) return drawn;
  return QIcon(new SharpIconEngine([theme](QSize size, QIcon::Mode mode, QIcon::State state) {
    return theme.pixmap(size, 1.0, mode, state);
  }));
}

}  // namespace skeda
