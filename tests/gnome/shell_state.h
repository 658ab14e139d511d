// What the tests read of the nested GNOME Shell's state, and the overview left as a user leaves
// it.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <string>

#include "wait_until.h"

namespace skeda {

// The title of the window that has the keyboard focus, from the tests' extension
// (tests/gnome/focus-probe); empty while none has it or the probe does not answer.
inline std::string FocusedWindowTitle(QDBusConnection bus) {
  const QString name = QStringLiteral("org.skeda.tests.FocusProbe");
  QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
      name, QStringLiteral("/org/skeda/tests/FocusProbe"), name, QStringLiteral("FocusedTitle")));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().toString().toStdString();
}

// Hides the overview the shell starts in; true once it is gone.
inline bool LeaveOverview(QDBusConnection bus) {
  const auto property = [&](const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
                                          QStringLiteral("/org/gnome/Shell"),
                                          QStringLiteral("org.freedesktop.DBus.Properties"), method)
           << QStringLiteral("org.gnome.Shell") << QStringLiteral("OverviewActive");
  };
  bus.call(property(QStringLiteral("Set")) << QVariant::fromValue(QDBusVariant(false)));
  return WaitUntil([&] {
    QDBusMessage reply = bus.call(property(QStringLiteral("Get")));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           !reply.arguments().first().value<QDBusVariant>().variant().toBool();
  });
}

}  // namespace skeda
