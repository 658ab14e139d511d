// The two fonts of the window, with fallbacks where the desktop lacks them.
#pragma once

#include <QFont>
#include <QStringList>

namespace skeda {

// The font families installed, read once: Qt builds the list anew for every question.
const QStringList& InstalledFontFamilies();
// "MS Sans Serif" 8.25 pt, the window's dialog font.
QFont DialogFont();
// "Courier New" 8.25 pt, or the desktop's monospace font.
QFont CourierFont();
// Where the application font is a generic name (no desktop theme gives one), names the family
// that fontconfig chooses for it, so that the first text laid out needs no search of all fonts.
void NameApplicationFontFamily();

}  // namespace skeda
