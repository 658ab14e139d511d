#include "window/fonts.h"

#include <QStringList>

namespace skeda {

QFont DialogFont() {
  QFont font;
  // A condensed face comes closest to the narrow captions the layout is measured for.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Sans Serif")});
  font.setPointSizeF(8.25);
  return font;
}

QFont CourierFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("monospace")});
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(8.25);
  return font;
}

}  // namespace skeda
