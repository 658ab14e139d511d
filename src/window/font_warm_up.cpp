#include "window/font_warm_up.h"

#include <QImage>
#include <QPainter>

#include "window/fonts.h"

namespace skeda {

FontWarmUp::FontWarmUp()
    : worker_([] {
        // The font database and the font files are shared between threads: drawing a little
        // text in each of the window's fonts reads them in.
        QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        for (const QFont& font : {DialogFont(), CourierFont()}) {
          painter.setFont(font);
          painter.drawText(0, 12, QStringLiteral("Aa09&$"));
        }
      }) {}

}  // namespace skeda
