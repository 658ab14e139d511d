/*
 * Plays the desktop portal on a private D-Bus daemon, so portal code can be tested without a
 * desktop. PrivateBus starts the daemon, hands out named connections and ends both when destroyed.
 * FakePortal owns the portal's service name on one connection and answers calls in handleMessage,
 * recording what it is asked and shaping replies by fields such as start_response. Requests are
 * answered in two steps, a path in the reply and the outcome in a later Response signal. The path
 * made by CreateSession stays in session_ until a call on the Session interface empties it.
 */
#include "fake_portal.h"

#include <signal.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTimer>
#include <stdexcept>

namespace skeda {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// An a{sv} argument as it arrives: marshalled, not yet a map.
QVariantMap Options(const QDBusMessage& message) {
  // Needs a message with at least one argument, the options being the last.
  return qdbus_cast<QVariantMap>(message.arguments().last());
}

}  // namespace

PrivateBus::PrivateBus() {
  // A bus that starts no service on demand: with the session bus's service folders, a call that
  // came before the fake had its name started the machine's real portal, which outlived the test.
  if (!config_.open()) throw std::runtime_error("no file for the bus configuration");
  config_.write(
      "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
      "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
  // Closing writes out what is buffered; the daemon opens the file by its name and must find it
  // whole.
  config_.close();
  QProcess daemon;
  // With --fork the started process exits once the bus runs in the background, so waiting for its
  // end also waits for the bus to be ready. It prints the address on the first line and the
  // process id on the second.
  daemon.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--config-file=") + config_.fileName(), QStringLiteral("--fork"),
                QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
  if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0) {
    throw std::runtime_error("dbus-daemon does not start");
  }
  const QStringList lines =
      QString::fromUtf8(daemon.readAllStandardOutput()).split(QLatin1Char('\n'));
  address_ = lines.value(0).trimmed();
  pid_ = lines.value(1).trimmed().toLongLong();
}

PrivateBus::~PrivateBus() {
  for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
  // A missing or unreadable id was parsed as 0, and kill with 0 would signal the test's own
  // process group.
  if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), SIGTERM);
}

QDBusConnection PrivateBus::Connect(const QString& name) {
  connections_.append(name);
  return QDBusConnection::connectToBus(address_, name);
}

FakePortal::FakePortal(QDBusConnection bus) : bus_(std::move(bus)) {
  // SubPath also routes calls on the request and session paths below kPath to handleMessage. The
  // object is in place before the name is taken, so a caller that sees the name finds it.
  bus_.registerVirtualObject(kPath, this, QDBusConnection::SubPath);
  bus_.registerService(kService);
}

FakePortal::~FakePortal() {
  bus_.unregisterService(kService);
  bus_.unregisterObject(kPath);
}

QString FakePortal::introspect(const QString&) const {
  return {};
}

void FakePortal::CloseSessionFromPortal() {
  // Needs an earlier CreateSession, because the signal is sent from that session's path.
  QDBusMessage closed = QDBusMessage::createSignal(
      session_, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
  closed << QVariantMap();
  bus_.send(closed);
}

// Replies with the request's path at once and sends its Response afterwards, as the portal does.
QString FakePortal::AnswerLater(const QDBusMessage& message, std::uint32_t code,
                                QVariantMap results) {
  const QVariantMap options = Options(message);
  // A sender ":1.42" with handle_token "t1" gives the path .../request/1_42/t1. The caller can
  // work this out beforehand and listen for the Response before it calls.
  QString sender = message.service().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                           .arg(sender, options.value(QStringLiteral("handle_token")).toString());
  bus_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
  QDBusConnection bus = bus_;
  // Runs from the event loop after the current handler returns. It captures copies and not this,
  // so it does not depend on the fake still being alive.
  QTimer::singleShot(0, [bus, path, code, results]() mutable {
    QDBusMessage response = QDBusMessage::createSignal(
        path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << code << results;
    bus.send(response);
  });
  return path;
}

bool FakePortal::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  const QString member = message.member();
  const QString interface = message.interface();
  if (interface == QStringLiteral("org.freedesktop.DBus.Properties") &&
      member == QStringLiteral("Get")) {
    // The version is the answer whichever property is asked for.
    bus_.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
    return true;
  }
  if (interface == QStringLiteral("org.freedesktop.portal.Session")) {
    ++sessions_closed;
    session_.clear();
    bus_.send(message.createReply());
    return true;
  }
  if (interface == QStringLiteral("org.freedesktop.portal.Request")) {
    ++requests_closed;
    bus_.send(message.createReply());
    return true;
  }
  if (member == QStringLiteral("CreateSession")) {
    ++sessions_created;
    // The counter gives each session its own path: s1, then s2.
    session_ =
        QStringLiteral("/org/freedesktop/portal/desktop/session/fake/s%1").arg(sessions_created);
    AnswerLater(message, 0, {{QStringLiteral("session_handle"), session_}});
    return true;
  }
  if (member == QStringLiteral("SelectDevices")) {
    select_options = Options(message);
    AnswerLater(message, 0, {});
    return true;
  }
  if (member == QStringLiteral("Start")) {
    if (vanish_on_start) {
      // The caller gets its request path, then the service name disappears and no Response
      // follows.
      bus_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(kPath + "/request/x"))));
      QDBusConnection bus = bus_;
      QTimer::singleShot(0, [bus]() mutable { bus.unregisterService(kService); });
      return true;
    }
    if (silent_on_start) {
      // The request stays open: the caller is left waiting for a Response.
      bus_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(kPath + "/request/y"))));
      return true;
    }
    QVariantMap results{{QStringLiteral("devices"), devices}};
    if (version >= 2) results.insert(QStringLiteral("restore_token"), next_restore_token);
    // Closed goes out even before the reply to Start, as AnswerLater sends that afterwards. With
    // start_response 0 the flag has no effect.
    if (close_before_refusal && start_response != 0) CloseSessionFromPortal();
    AnswerLater(message, start_response, results);
    return true;
  }
  if (member == QStringLiteral("NotifyKeyboardKeysym")) {
    if (session_.isEmpty()) {
      bus_.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                         QStringLiteral("no session")));
      return true;
    }
    const QList<QVariant> arguments = message.arguments();
    // Arguments 2 and 3 are the keysym and its state; value() turns a missing one into 0 instead
    // of failing.
    keysyms.emplace_back(arguments.value(2).toInt(), arguments.value(3).toUInt());
    bus_.send(message.createReply());
    return true;
  }
  return false;
}

}  // namespace skeda
