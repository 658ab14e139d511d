#include "window/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace skeda {
namespace {

// A picture is drawn at the size in device pixels it is shown at, on every scale: never a
// smaller image scaled up.
TEST(Pictures, AreDrawnAtTheDevicePixelsOfEveryScale) {
  for (const Picture picture : {Picture::kNew, Picture::kSave, Picture::kConvert, Picture::kCopy,
                                Picture::kCancel, Picture::kWindow}) {
    const QIcon icon = PictureIcon(picture);
    for (const qreal scale : {1.0, 1.5, 2.0, 3.0}) {
      const QPixmap pixmap = icon.pixmap(QSize(24, 24), scale);
      EXPECT_EQ(pixmap.size(), QSize(24, 24) * scale) << static_cast<int>(picture) << " " << scale;
      EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale);
    }
    // Drawn anew, not scaled: a line two units wide at a side of 48 units is 6 pixels wide at 144.
    const QImage large = icon.pixmap(QSize(144, 144)).toImage();
    const QImage small = icon.pixmap(QSize(48, 48)).toImage();
    EXPECT_NE(large, small.scaled(144, 144)) << static_cast<int>(picture);
    const QIcon theme = ThemeIcon(picture, icon);
    EXPECT_EQ(theme.pixmap(QSize(24, 24), 2.0).devicePixelRatio(), 2.0);
  }
}

}  // namespace
}  // namespace skeda
