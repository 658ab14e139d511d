// The window's fonts name one family where a list or a generic name would make Qt search all
// fonts at start-up; text must look as under the families they stand for, down to the glyphs
// that other fonts lend for characters the face lacks.
#include "window/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace skeda {
namespace {

QImage Drawn(const QFont& font, const QString& text) {
  QImage image(640, 28, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(2, 20, text);
  return image;
}

// Characters in runs of 32, every one up to U+3000, every seventh beyond, up to the blocks that
// hold no character yet: Qt draws boxes there, and those came out differently with the order of
// drawing. Returns the first run drawn differently, or an empty text.
QString FirstRunDrawnDifferently(const QFont& font, const QFont& original) {
  QString run;
  for (char32_t c = 0x21; c < 0x1EC00; c += c < 0x3000 ? 1 : 7) {
    if (c >= 0xD800 && c < 0xE000) continue;
    run += QString::fromUcs4(&c, 1);
    if (run.size() < 32) continue;
    if (Drawn(font, run) != Drawn(original, run)) return run;
    run.clear();
  }
  return {};
}

QFont Sized(const QStringList& families, QFont::StyleHint hint = QFont::AnyStyle) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPointSizeF(8.25);
  return font;
}

TEST(Fonts, DrawAsTheFamiliesTheyStandFor) {
  const QFont dialog =
      Sized({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
             QStringLiteral("Sans Serif")});
  EXPECT_EQ(QFontInfo(DialogFont()).family(), QFontInfo(dialog).family());
  EXPECT_EQ(FirstRunDrawnDifferently(DialogFont(), dialog), QString());
  const QFont courier =
      Sized({QStringLiteral("Courier New"), QStringLiteral("monospace")}, QFont::TypeWriter);
  EXPECT_EQ(QFontInfo(CourierFont()).family(), QFontInfo(courier).family());
  EXPECT_EQ(FirstRunDrawnDifferently(CourierFont(), courier), QString());
}

TEST(Fonts, ApplicationFontOfAGenericNameNamesTheFaceQtChoosesForIt) {
  const QFont generic = QGuiApplication::font();
  NameApplicationFontFamily();
  const QFont named = QGuiApplication::font();
  QGuiApplication::setFont(generic);
  // The tests' platform offers no desktop theme, so the application font is "Sans Serif".
  ASSERT_EQ(generic.family(), QStringLiteral("Sans Serif"));
  EXPECT_EQ(named.family(), QFontInfo(generic).family());
  EXPECT_EQ(named.pointSizeF(), generic.pointSizeF());
  EXPECT_EQ(FirstRunDrawnDifferently(named, generic), QString());
}

}  // namespace
}  // namespace skeda
