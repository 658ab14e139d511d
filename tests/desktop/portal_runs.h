// What the tests of a consent kept between runs of Skeda share: the version of the portal's
// remote desktop (restore tokens came with version 2) and a run that types one line.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <string>
#include <string_view>

#include "base/keys.h"
#include "portal_desktop.h"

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

// A run of Skeda that types one line into the window titled so, through a portal of its own,
// and closes its session as Skeda does when it ends.
inline bool TypeInARun(DesktopUnderTest& run, const std::string& title, std::u16string_view line) {
  const bool typed =
      run.router.Activate(FromUtf8(title)) && run.router.Type(ParseKeyLine(line).actions);
  run.router.EndSend();
  run.portal.Close();
  return typed;
}

}  // namespace skeda
