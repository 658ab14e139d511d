#include "window/frame_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace skeda {
namespace {

// One frame in a window of its own, as the window's frames sit in it.
template <class Box>
QImage Painted(QStyle& style, QSize size, const QString& title) {
  QWidget window;
  window.setStyle(&style);
  window.resize(size + QSize(20, 20));
  auto* box = new Box(&window);
  box->setStyle(&style);
  box->setTitle(title);
  box->setGeometry(QRect(QPoint(10, 10), size));
  window.show();
  return window.grab().toImage();
}

int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// The window's frames at their start sizes, frames too small or too narrow for the picture,
// and one with a caption, which the style paints itself. Blending rounds a long run of pixels
// and a short one apart by one level at most, so one level of difference is allowed.
TEST(FrameBoxTest, LooksAsTheStylesGroupBox) {
  const struct {
    QSize size;
    QString title;
  } cases[] = {{{377, 81}, {}}, {{377, 209}, {}}, {{353, 641}, {}},
               {{20, 20}, {}},  {{26, 300}, {}},  {{200, 100}, QStringLiteral("Caption")}};
  for (const QString& name : QStyleFactory::keys()) {
    const std::unique_ptr<QStyle> style(QStyleFactory::create(name));
    for (const auto& c : cases) {
      SCOPED_TRACE(name.toStdString() + " " + std::to_string(c.size.width()) + "x" +
                   std::to_string(c.size.height()) + " " + c.title.toStdString());
      const QImage expected = Painted<QGroupBox>(*style, c.size, c.title);
      const QImage painted = Painted<FrameBox>(*style, c.size, c.title);
      ASSERT_EQ(painted.size(), expected.size());
      EXPECT_LE(LargestDifference(painted, expected), 1);
    }
  }
}

}  // namespace
}  // namespace skeda
