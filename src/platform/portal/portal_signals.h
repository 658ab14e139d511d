// Receivers of the portal's signals: the answer to one request, and the end of a session.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace skeda {

// Catches the Response signal of one request, and the portal leaving the bus, and ends the
// wait for them.
class RequestWatch : public QObject {
  Q_OBJECT
 public:
  std::optional<uint> code;
  QVariantMap results;
  bool portal_gone = false;
  QEventLoop loop;

 public slots:
  void Response(uint response, const QVariantMap& values);
  void PortalGone();
};

// Notes that the portal closed the session or left the bus.
class SessionWatch : public QObject {
  Q_OBJECT
 public:
  bool ended = false;

 public slots:
  void Ended() { ended = true; }
};

}  // namespace skeda
