#include "window/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace skeda {

namespace {

// Whether a face of the family is installed. Qt's list also holds the generic names it offers
// itself, which name no face.
bool HasFace(const QString& family) {
  static const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                      QStringLiteral("Monospace")};
  return InstalledFontFamilies().contains(family, Qt::CaseInsensitive) &&
         !generic.contains(family, Qt::CaseInsensitive);
}

// Qt finds no face under a family it lacks or a generic name, and then searches all fonts for
// one, once per script and again for the fallbacks behind a list of families; at start-up that
// costs a millisecond. Naming the family of the face fontconfig chooses spares it; glyphs the face
// lacks still come from the desktop's fallback fonts.
QString NamedFamily(const QString& family) {
  if (HasFace(family)) return family;
  const QByteArray name = family.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  QString named = family;
  FcChar8* matched = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
    const QString face = QString::fromUtf8(reinterpret_cast<const char*>(matched));
    if (HasFace(face)) named = face;
  }
  if (match != nullptr) FcPatternDestroy(match);
  return named;
}

// The first of the families that has a face, else the face chosen for the last one.
QString FirstInstalled(const QStringList& families) {
  for (qsizetype i = 0; i + 1 < families.size(); ++i) {
    if (HasFace(families[i])) return families[i];
  }
  return NamedFamily(families.back());
}

}  // namespace

const QStringList& InstalledFontFamilies() {
  static const QStringList families = QFontDatabase::families();
  return families;
}

QFont DialogFont() {
  // A condensed face comes closest to the narrow captions the layout is measured for.
  static const QString family =
      FirstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Sans Serif")});
  QFont font(family);
  font.setPointSizeF(8.25);
  return font;
}

QFont CourierFont() {
  // Qt's glyph fallbacks behind the generic name differ from those behind the face it names, so
  // the name stays; only a missing "Courier New" is left out.
  static const QStringList families =
      HasFace(QStringLiteral("Courier New"))
          ? QStringList{QStringLiteral("Courier New"), QStringLiteral("monospace")}
          : QStringList{QStringLiteral("monospace")};
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(8.25);
  return font;
}

void NameApplicationFontFamily() {
  QFont font = QGuiApplication::font();
  const QString family = NamedFamily(font.family());
  if (family == font.family()) return;
  font.setFamily(family);
  QGuiApplication::setFont(font);
}

}  // namespace skeda
