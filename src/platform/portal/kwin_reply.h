// Where a KWin script answers: an object on Skeda's own bus connection that only KWin may call.
#pragma once

#include <QDBusContext>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <optional>

namespace skeda {

class KWinReply : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.skeda.KWinScriptReply")

 public:
  // The unique bus name that owns KWin's name; answers from any other peer are ignored.
  QString kwin;
  std::optional<QString> answer;
  QEventLoop loop;

 public slots:
  Q_SCRIPTABLE void Answer(const QString& json);
};

}  // namespace skeda
