// Texts between the core and Qt: both are UTF-16, so nothing is converted.
#pragma once

#include <QString>

#include "base/text.h"

namespace skeda {

inline QString ToQString(TextView text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline Text ToText(const QString& text) {
  return Text(reinterpret_cast<const char16_t*>(text.utf16()),
              static_cast<std::size_t>(text.size()));
}

inline TextView ViewOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A caption shown as it is: every "&" doubled, so that it marks no access key.
inline QString LiteralCaption(TextView caption) {
  return ToQString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace skeda
