/*
 * Puts each window question to the GNOME Shell extension as a blocking D-Bus call and turns a
 * failed call into an empty list, a no or an unknown. List takes window ids from the extension and
 * the other calls hand them back unchanged, so no table of windows is kept here. The calling
 * thread waits for each reply: Activate repeats its call until the window has the focus, and
 * CommitText stretches the wait with the length of the text.
 */
#include "platform/portal/gnome_shell_windows.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <thread>

namespace skeda {
namespace {

const QString kService = QStringLiteral("org.skeda.WindowControl");
const QString kPath = QStringLiteral("/org/skeda/WindowControl");
// How the extension hands committed text on: pieces of at most 2,000 bytes, so at least 500
// characters, 20 ms apart.
constexpr std::chrono::milliseconds kCommitPiecePace{20};
constexpr qsizetype kCommitPieceCharacters = 500;

}  // namespace

QString GnomeShellWindows::Unavailable() {
  // The connection is tested first, as without one there is no bus interface to ask.
  if (bus_.isConnected() && bus_.interface()->isServiceRegistered(kService)) return {};
  return QStringLiteral(
             "On GNOME Skeda finds and raises windows through its GNOME Shell extension "
             "\"%1\", which is not running. Enable it in the Extensions app or with "
             "\"gnome-extensions enable %1\"; GNOME loads a newly installed extension only after "
             "the next log-in.")
      .arg(QLatin1String(kGnomeShellExtension));
}

std::vector<KeystrokeBackend::Window> GnomeShellWindows::List() {
  std::vector<KeystrokeBackend::Window> windows;
  QDBusMessage reply =
      bus_.call(QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("List")),
                QDBus::Block, static_cast<int>(timeout_.count()));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return windows;
  // The const matters: it picks the reading overloads of beginStructure and endArray, where a
  // non-const argument would pick the writing ones.
  const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    qulonglong id = 0;
    QString title;
    list.beginStructure();
    list >> id >> title;
    list.endStructure();
    windows.push_back({id, title.toStdU16String()});
  }
  list.endArray();
  return windows;
}

bool GnomeShellWindows::Activate(std::uint64_t id) {
  // The first activation may only close the overview, and focus follows the raise with a
  // short delay: asked again until the window has the focus, for a bounded time.
  QDeadlineTimer deadline(timeout_);
  // At least one attempt is made even with a zero timeout. The deadline is tested only between
  // calls, so a last call begun just before it can still wait a full timeout of its own. An error
  // reply ends the loop at once; only an answer of false is retried.
  do {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Activate"));
    call << QVariant::fromValue(qulonglong{id});
    QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(timeout_.count()));
    if (reply.type() != QDBusMessage::ReplyMessage) return false;
    if (reply.arguments().value(0).toBool()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (!deadline.hasExpired());
  return false;
}

std::optional<std::uint32_t> GnomeShellWindows::LayoutGroup() {
  QDBusMessage reply = bus_.call(
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("LayoutGroup")),
      QDBus::Block, static_cast<int>(timeout_.count()));
  // An extension from before this question knows no answer.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().toUInt();
}

// A failed call counts as no, and PortalBackend then types everything as keys.
bool GnomeShellWindows::TakesCommittedText(std::uint64_t id) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("CanCommit"));
  call << QVariant::fromValue(qulonglong{id});
  QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(timeout_.count()));
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

bool GnomeShellWindows::CommitText(std::uint64_t id, const QString& session, const QString& text) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Commit"));
  // The session goes out as an object path, which D-Bus distinguishes from a string.
  call << QVariant::fromValue(qulonglong{id}) << QVariant::fromValue(QDBusObjectPath(session))
       << text;
  // The shell hands the text on in paced pieces before it answers.
  const auto wait = timeout_ + kCommitPiecePace * (text.size() / kCommitPieceCharacters + 1);
  // With the default 5,000 ms, a text of 1,200 characters counts as 1200 / 500 + 1 = 3 pieces and
  // waits up to 5,060 ms; the division rounds down, so the added 1 covers the remainder.
  QDBusMessage reply = bus_.call(call, QDBus::Block, static_cast<int>(wait.count()));
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

}  // namespace skeda
