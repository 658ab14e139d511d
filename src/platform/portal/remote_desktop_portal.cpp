/*
 * Opens a keyboard session with the desktop portal and sends keysyms through it. Open makes the
 * requests CreateSession, SelectDevices and Start in that order; Request turns each one, a call
 * answered later by a signal, into a blocking step with a nested event loop. The session's path
 * and its watch together say whether the session is usable, and the watch is marked when the
 * portal closes the session or leaves the bus. A failure on the way to an open session keeps its
 * reason and closes whatever had been opened.
 */
#include "platform/portal/remote_desktop_portal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

#include "platform/portal/portal_signals.h"

namespace skeda {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

// One bit of the portal's device mask: sent as the type asked for, and tested in the devices
// granted.
constexpr uint kKeyboard = 1;
// Kept until the user revokes it.
constexpr uint kPersistUntilRevoked = 2;

// The portal's answers: 0 done, 1 the user said no or closed the dialog, 2 anything else.
constexpr uint kResponseCancelled = 1;

}  // namespace

// The defaults describe a request that got no answer, so code means something only when answered
// is true.
struct RemoteDesktopPortal::Response {
  bool answered = false;
  bool portal_gone = false;
  uint code = 2;
  QVariantMap results;
};

RemoteDesktopPortal::RemoteDesktopPortal(QDBusConnection bus, RestoreTokenStore& tokens,
                                         Timeouts timeouts)
    : bus_(std::move(bus)), tokens_(tokens), timeouts_(timeouts) {}

RemoteDesktopPortal::~RemoteDesktopPortal() {
  Close();
}

// Close leaves the reason untouched, so it can still be read after the session is gone.
bool RemoteDesktopPortal::Fail(const QString& reason) {
  failure_ = reason;
  Close();
  return false;
}

// Gives 0 when the portal does not tell its version, which Open treats like version 1: nothing is
// restored or saved.
std::uint32_t RemoteDesktopPortal::Version() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kRemoteDesktop << QStringLiteral("version");
  QDBusMessage reply = bus_.call(get, QDBus::Block, static_cast<int>(timeouts_.call.count()));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
  // The property arrives wrapped in a D-Bus variant, which has to be opened before the number can
  // be read.
  return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

// Every call of the portal answers with a request object whose Response signal carries the
// result. Its path follows from the handle token, so the signal is subscribed to before the
// call and cannot be missed.
RemoteDesktopPortal::Response RemoteDesktopPortal::Request(const QString& method,
                                                           QList<QVariant> arguments,
                                                           QVariantMap options,
                                                           std::chrono::milliseconds timeout) {
  // A new token for each request gives each its own path, so a late answer to an earlier request
  // cannot be taken for this one's.
  const QString token = QStringLiteral("skeda%1").arg(++token_counter_);
  // The portal builds the path from the caller's unique name without its colon and with
  // underscores for dots: :1.42 becomes 1_42, and the first request ends in 1_42/skeda1.
  QString sender = bus_.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString path =
      QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  options.insert(QStringLiteral("handle_token"), token);
  arguments.append(options);

  RequestWatch watch;
  bus_.connect(kService, path, kRequest, QStringLiteral("Response"), &watch,
               SLOT(Response(uint, QVariantMap)));
  // A portal that leaves the bus sends no answer any more; this ends the wait at once instead of
  // at the timeout.
  QDBusServiceWatcher gone(kService, bus_, QDBusServiceWatcher::WatchForUnregistration);
  QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &watch,
                   &RequestWatch::PortalGone);
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &watch.loop, &QEventLoop::quit);

  Response response;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop, method);
  call.setArguments(arguments);
  // This reply only says that the request was accepted, so it has the timeout of a plain call; the
  // caller's timeout covers the wait for the signal.
  QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(timeouts_.call.count()));
  if (reply.type() == QDBusMessage::ReplyMessage) {
    timer.start(timeout);
    // Only the answer is awaited here: the user's clicks and keys wait for the send's own
    // event processing.
    if (!watch.code && !watch.portal_gone) watch.loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  bus_.disconnect(kService, path, kRequest, QStringLiteral("Response"), &watch,
                  SLOT(Response(uint, QVariantMap)));
  // Both facts are passed on, since an answer may have come before the portal left; the caller
  // decides which counts first.
  response.portal_gone = watch.portal_gone;
  if (watch.code) {
    response.answered = true;
    response.code = *watch.code;
    response.results = watch.results;
  } else if (reply.type() == QDBusMessage::ReplyMessage && !watch.portal_gone) {
    // No answer in time: the dialog, if any, is withdrawn.
    bus_.call(QDBusMessage::createMethodCall(kService, path, kRequest, QStringLiteral("Close")),
              QDBus::NoBlock);
  }
  return response;
}

bool RemoteDesktopPortal::Open() {
  if (IsOpen()) return true;
  // Clears what is left of a session that ended by itself, before a new one takes its place.
  Close();
  failure_.clear();
  if (!bus_.isConnected()) {
    return Fail(
        QStringLiteral("Skeda cannot reach the session bus, so the desktop portal that "
                       "types keys is out of reach."));
  }
  const QString no_portal = QStringLiteral(
      "The desktop portal does not answer: typing into other windows needs "
      "xdg-desktop-portal with the desktop's own portal back end.");

  Response created =
      Request(QStringLiteral("CreateSession"), {},
              {{QStringLiteral("session_handle_token"), QStringLiteral("skeda")}}, timeouts_.call);
  if (!created.answered || created.code != 0) return Fail(no_portal);
  // Kept as a string; the calls that take the session wrap it in an object path, the type the
  // portal expects.
  session_ = created.results.value(QStringLiteral("session_handle")).toString();
  if (session_.isEmpty()) return Fail(no_portal);
  session_watch_ = std::make_unique<SessionWatch>();
  bus_.connect(kService, session_, kSession, QStringLiteral("Closed"), session_watch_.get(),
               SLOT(Ended()));
  // Owned by the watch, so it is destroyed together with it when the session is closed.
  auto* gone = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForUnregistration,
                                       session_watch_.get());
  QObject::connect(gone, &QDBusServiceWatcher::serviceUnregistered, session_watch_.get(),
                   &SessionWatch::Ended);

  QVariantMap devices{{QStringLiteral("types"), kKeyboard}};
  // The restore token and the persist mode came with the portal's version 2.
  const bool persists = Version() >= 2;
  if (persists) {
    devices.insert(QStringLiteral("persist_mode"), kPersistUntilRevoked);
    const QString token = tokens_.Load();
    // Without a stored token the option is left out altogether, and the portal treats this as a
    // first request.
    if (!token.isEmpty()) devices.insert(QStringLiteral("restore_token"), token);
  }
  Response selected =
      Request(QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(session_))},
              devices, timeouts_.call);
  if (!selected.answered || selected.code != 0) return Fail(no_portal);

  // This is the step at which the desktop may show its dialog, so it waits for the consent timeout
  // and not for that of a plain call.
  Response started =
      Request(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(session_)), QString()},
              {}, timeouts_.consent);
  if (started.portal_gone) return Fail(no_portal);
  // GNOME's portal closes the session as it passes on a refusal: the answer tells more.
  if (started.answered && started.code == kResponseCancelled) {
    return Fail(
        QStringLiteral("The desktop was not allowed to let Skeda type keys (the request "
                       "was refused or its dialog closed); nothing was typed."));
  }
  // Tested after the refusal above, which may also have ended the session; what remains is a
  // session that ended for another reason.
  if (session_watch_->ended) return Fail(no_portal);
  if (!started.answered) {
    return Fail(
        QStringLiteral("The desktop did not answer the request to type keys in time; "
                       "nothing was typed."));
  }
  if (started.code != 0) {
    return Fail(QStringLiteral("The desktop refused to let Skeda type keys; nothing was typed."));
  }
  // A start can succeed without the keyboard. The value is a mask: 3 contains bit 1 and passes, 2
  // does not and fails.
  const uint granted = started.results.value(QStringLiteral("devices")).toUInt();
  if (!(granted & kKeyboard)) {
    return Fail(QStringLiteral("The desktop allowed no keyboard to Skeda; nothing was typed."));
  }
  // A restore token is good for one use, so the one that comes with this start replaces the one
  // stored before.
  if (persists) tokens_.Save(started.results.value(QStringLiteral("restore_token")).toString());
  return true;
}

bool RemoteDesktopPortal::IsOpen() const {
  // The mark is set by a slot, so a session the portal has closed still counts as open until that
  // signal is delivered.
  return !session_.isEmpty() && session_watch_ && !session_watch_->ended;
}

// Waits for the reply to each event, which keeps the keys in order and reports a refusal at the
// key concerned. A failure does not close the session; that is left to the caller.
bool RemoteDesktopPortal::NotifyKeysym(std::uint32_t keysym, bool pressed) {
  if (!IsOpen()) {
    failure_ = QStringLiteral("The desktop ended the session that types keys.");
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop,
                                                     QStringLiteral("NotifyKeyboardKeysym"));
  // Qt derives the D-Bus signature from these types, so the casts matter: the keysym goes as a
  // signed integer and the state as an unsigned one, 1 for pressed and 0 for released.
  call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariantMap()
       << static_cast<int>(keysym) << static_cast<uint>(pressed ? 1 : 0);
  QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(timeouts_.call.count()));
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  failure_ = QStringLiteral("The desktop portal refused a key: %1").arg(reply.errorMessage());
  return false;
}

// May be called at any time and more than once, as the destructor, Open and Fail do; without a
// session it only resets empty state.
void RemoteDesktopPortal::Close() {
  if (!session_.isEmpty()) {
    // A session that has already ended gets no Close call, as its object is gone from the portal.
    if (IsOpen()) {
      bus_.call(
          QDBusMessage::createMethodCall(kService, session_, kSession, QStringLiteral("Close")),
          QDBus::Block, static_cast<int>(timeouts_.call.count()));
    }
    // Needs both the path and the watch, so it comes before the two are cleared.
    bus_.disconnect(kService, session_, kSession, QStringLiteral("Closed"), session_watch_.get(),
                    SLOT(Ended()));
  }
  session_.clear();
  session_watch_.reset();
}

}  // namespace skeda
