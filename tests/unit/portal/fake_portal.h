// A remote-desktop portal on a private bus that answers as a test tells it to, and a bus of a
// test's own.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariantMap>
#include <cstdint>
#include <utility>
#include <vector>

namespace skeda {

// A dbus-daemon started for one test, ended with it.
class PrivateBus {
 public:
  PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  ~PrivateBus();
  // A new connection of its own name.
  QDBusConnection Connect(const QString& name);

 private:
  QTemporaryFile config_;
  QString address_;
  qint64 pid_ = 0;
  QStringList connections_;
};

class FakePortal final : public QDBusVirtualObject {
 public:
  explicit FakePortal(QDBusConnection bus);
  ~FakePortal() override;

  // How it answers.
  std::uint32_t version = 2;
  std::uint32_t start_response = 0;
  std::uint32_t devices = 1;
  QString next_restore_token = QStringLiteral("token-1");
  // Leaves the bus instead of answering Start.
  bool vanish_on_start = false;
  // Never answers Start.
  bool silent_on_start = false;
  // Closes the session before it answers Start with a refusal, as GNOME's portal does.
  bool close_before_refusal = false;

  // What it was asked.
  QVariantMap select_options;
  std::vector<std::pair<int, std::uint32_t>> keysyms;
  int sessions_created = 0;
  int sessions_closed = 0;
  int requests_closed = 0;

  // Closes the open session from the portal's side.
  void CloseSessionFromPortal();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QString AnswerLater(const QDBusMessage& message, std::uint32_t code, QVariantMap results);

  QDBusConnection bus_;
  QString session_;
};

}  // namespace skeda
