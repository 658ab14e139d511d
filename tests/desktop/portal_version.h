// The version of the desktop portal's remote desktop: restore tokens came with version 2.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace skeda {

// 0 when the portal does not answer.
inline unsigned RemoteDesktopVersion(QDBusConnection bus) {
  QDBusMessage reply = bus.call(
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                     QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("Get"))
      << QStringLiteral("org.freedesktop.portal.RemoteDesktop") << QStringLiteral("version"));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
  return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

}  // namespace skeda
