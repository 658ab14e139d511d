/*
 * Lists and raises KWin's windows by giving KWin a small script over D-Bus and waiting for the
 * script to call back with a JSON answer. RunScript makes the whole round trip, from the temporary
 * file through loading and running to unloading, and both List and Activate go through it. List
 * numbers the windows it sees and Activate translates a number back, so an id is good only on the
 * object whose List returned it. The keyboard questions use plain D-Bus calls, two of them judged
 * by the version of KWin, which is kept after the first question.
 */
#include "platform/portal/kwin_windows.h"

#include <unistd.h>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include "platform/portal/kwin_reply.h"

namespace skeda {
namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kScripting = QStringLiteral("org.kde.kwin.Scripting");
const QString kReplyPath = QStringLiteral("/org/skeda/KWinScriptReply");

// Plasma 6 calls its lists and the active window by other names than Plasma 5; the script
// asks for both. The request is a JSON object literal: nothing else of the caller's reaches it.
const char kScript[] = R"js(
(function (request) {
  const all = typeof workspace.windowList === "function" ? workspace.windowList()
                                                         : workspace.clientList();
  const stacked = workspace.stackingOrder
      ? workspace.stackingOrder.filter(function (w) { return all.indexOf(w) >= 0; }) : all;
  const windows = stacked.filter(function (w) { return w.normalWindow || w.dialog; });
  const plasma6 = workspace.activeWindow !== undefined;
  function answer(value) {
    callDBus(request.service, request.path, request.iface, "Answer", JSON.stringify(value));
  }
  if (request.op === "list") {
    answer(windows.slice().reverse().map(function (w) {
      return [String(w.internalId), String(w.caption)];
    }));
    return;
  }
  let active = false;
  for (let i = 0; i < windows.length; ++i) {
    const w = windows[i];
    if (String(w.internalId) !== request.id) continue;
    if (w.minimized) w.minimized = false;
    if (plasma6) workspace.activeWindow = w; else workspace.activeClient = w;
    active = (plasma6 ? workspace.activeWindow : workspace.activeClient) === w;
  }
  answer(active);
})(%1);
)js";

}  // namespace

KWinWindows::KWinWindows(QDBusConnection bus, std::chrono::milliseconds timeout)
    : bus_(std::move(bus)), timeout_(timeout), reply_(std::make_unique<KWinReply>()) {
  // Only slots marked Q_SCRIPTABLE are exported, so the object's other slots and its fields stay
  // off the bus.
  bus_.registerObject(kReplyPath, reply_.get(), QDBusConnection::ExportScriptableSlots);
}

KWinWindows::~KWinWindows() {
  // This runs before the members are destroyed, so the path leaves the bus while the reply object
  // still exists.
  bus_.unregisterObject(kReplyPath);
}

QString KWinWindows::Unavailable() {
  if (bus_.isConnected() && bus_.interface()->isServiceRegistered(kKWin)) return {};
  return QStringLiteral(
      "KWin does not answer on the session bus, so Skeda cannot find and raise "
      "its windows.");
}

// Gives nothing when the file, the load, the answer or its parsing fails. While it waits it runs a
// nested event loop, so timers and bus messages of this thread are still handled before it
// returns.
std::optional<QJsonValue> KWinWindows::RunScript(const QJsonObject& request_fields) {
  QJsonObject request = request_fields;
  request.insert(QStringLiteral("service"), bus_.baseService());
  request.insert(QStringLiteral("path"), kReplyPath);
  request.insert(QStringLiteral("iface"), QStringLiteral("org.skeda.KWinScriptReply"));
  // The file is removed when this object goes out of scope, which is after the script has been
  // unloaded.
  QTemporaryFile file(QStringLiteral("%1/skeda-kwin-XXXXXX.js").arg(QDir::tempPath()));
  if (!file.open()) return std::nullopt;
  file.write(QString::fromLatin1(kScript)
                 .arg(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)))
                 .toUtf8());
  // KWin opens the file by its name from another process, so text still in the buffer here would
  // be absent from the script.
  file.flush();

  // The owner is looked up for each run, since a restarted KWin has a new unique name.
  reply_->kwin = bus_.interface()->serviceOwner(kKWin);
  // An answer left from the run before would pass the tests below as the answer to this one.
  reply_->answer.reset();
  // The process id and the counter keep the names of runs apart: the second run in process 4321 is
  // skeda-4321-2. The same name unloads the script later.
  const QString plugin = QStringLiteral("skeda-%1-%2").arg(getpid()).arg(++runs_);
  QDBusMessage load = QDBusMessage::createMethodCall(kKWin, QStringLiteral("/Scripting"),
                                                     kScripting, QStringLiteral("loadScript"));
  load << file.fileName() << plugin;
  const int wait = static_cast<int>(timeout_.count());
  QDBusMessage loaded = bus_.call(load, QDBus::Block, wait);
  if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty()) {
    return std::nullopt;
  }
  const int id = loaded.arguments().first().toInt();
  if (id >= 0) {
    // Plasma 6 puts the script under /Scripting, Plasma 5 at the top.
    for (const QString& path :
         {QStringLiteral("/Scripting/Script%1").arg(id), QStringLiteral("/%1").arg(id)}) {
      QDBusMessage run = QDBusMessage::createMethodCall(
          kKWin, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
      // An error reply means trying the next path: for id 3, /Scripting/Script3 and then /3.
      if (bus_.call(run, QDBus::Block, wait).type() == QDBusMessage::ReplyMessage) break;
    }
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &reply_->loop, &QEventLoop::quit);
    timer.start(timeout_);
    // The loop is skipped when the answer is already in, because a quit issued before exec does
    // not end it. The timer bounds the wait for a script that does not answer.
    if (!reply_->answer) reply_->loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  QDBusMessage unload = QDBusMessage::createMethodCall(kKWin, QStringLiteral("/Scripting"),
                                                       kScripting, QStringLiteral("unloadScript"));
  // Done after a timeout too, so that scripts do not pile up in KWin.
  unload << plugin;
  bus_.call(unload, QDBus::Block, wait);
  if (!reply_->answer) return std::nullopt;
  QJsonParseError error{};
  // The answer to an activation is a bare true or false, while a JSON document here needs an array
  // or object at its top: true becomes [true], and its first element is returned.
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray("[") + reply_->answer->toUtf8() + "]", &error);
  if (error.error != QJsonParseError::NoError) return std::nullopt;
  return document.array().first();
}

std::uint64_t KWinWindows::IdOf(const QString& internal_id) {
  // A known window keeps its number, and a new one gets the next, counted from 1. Entries are not
  // removed, as the size gives the next number: after a removal it could repeat one in use.
  auto [it, added] = ids_.try_emplace(internal_id, ids_.size() + 1);
  return it->second;
}

std::vector<KeystrokeBackend::Window> KWinWindows::List() {
  std::vector<KeystrokeBackend::Window> windows;
  const std::optional<QJsonValue> answer =
      RunScript({{QStringLiteral("op"), QStringLiteral("list")}});
  // No answer looks the same to the caller as a desktop without windows.
  if (!answer) return windows;
  for (const QJsonValue& entry : answer->toArray()) {
    const QJsonArray pair = entry.toArray();
    const QString title = pair.at(1).toString();
    windows.push_back({IdOf(pair.at(0).toString()), title.toStdU16String()});
  }
  return windows;
}

bool KWinWindows::Activate(std::uint64_t id) {
  // The map is keyed by KWin's id, so the number is searched for; one that List has not given out
  // fails without running a script.
  for (const auto& [internal_id, number] : ids_) {
    if (number != id) continue;
    const std::optional<QJsonValue> answer = RunScript(
        {{QStringLiteral("op"), QStringLiteral("activate")}, {QStringLiteral("id"), internal_id}});
    return answer && answer->toBool();
  }
  return false;
}

std::pair<int, int> KWinWindows::Version() {
  if (!version_) {
    QDBusMessage ask = QDBusMessage::createMethodCall(kKWin, QStringLiteral("/KWin"), kKWin,
                                                      QStringLiteral("supportInformation"));
    QDBusMessage reply = bus_.call(ask, QDBus::Block, static_cast<int>(timeout_.count()));
    const QString info = reply.arguments().value(0).toString();
    const QRegularExpressionMatch version =
        QRegularExpression(QStringLiteral("KWin version: (\\d+)\\.(\\d+)")).match(info);
    // Text such as "KWin version: 6.3.1" gives {6, 3}. Without a match the captures are empty and
    // convert to zeros, which are kept like any other result.
    version_ = {version.captured(1).toInt(), version.captured(2).toInt()};
  }
  return *version_;
}

bool KWinWindows::TypesKeysymsOutsideLayout() {
  // Plasma 6.5 types keysyms that the layout lacks; earlier ones drop them.
  const auto [major, minor] = Version();
  // 6.5 and 7.0 pass; 6.4 and an unknown version, 0.0, do not.
  return major > 6 || (major == 6 && minor >= 5);
}

std::optional<std::uint32_t> KWinWindows::LayoutGroup() {
  QDBusMessage reply =
      bus_.call(QDBusMessage::createMethodCall(
                    QStringLiteral("org.kde.keyboard"), QStringLiteral("/Layouts"),
                    QStringLiteral("org.kde.KeyboardLayouts"), QStringLiteral("getLayout")),
                QDBus::Block, static_cast<int>(timeout_.count()));
  // A failure gives nothing instead of 0, which is itself a valid group.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().toUInt();
}

bool KWinWindows::TypesWithFirstLayout() {
  // The portals of Plasma 5 and 6.3 look keysyms up in the first layout; 6.5's, which types
  // keysyms the layout lacks, is taken not to.
  const auto [major, minor] = Version();
  // 5.27 and 6.3 pass and 6.5 does not; the test for a major above 0 keeps an unknown version from
  // counting as an old one.
  return major > 0 && (major < 6 || (major == 6 && minor < 5));
}

}  // namespace skeda
