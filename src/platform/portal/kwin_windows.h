// The windows of KWin (Plasma 5 and 6), listed and raised by short scripts that KWin runs and
// that answer over the session bus.
#pragma once

#include <QDBusConnection>
#include <QJsonValue>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "platform/portal/desktop_windows.h"

namespace skeda {

class KWinReply;

class KWinWindows final : public DesktopWindows {
 public:
  explicit KWinWindows(QDBusConnection bus,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  ~KWinWindows() override;

  QString Unavailable() override;
  std::vector<KeystrokeBackend::Window> List() override;
  bool Activate(std::uint64_t id) override;
  bool TypesKeysymsOutsideLayout() override;
  std::optional<std::uint32_t> LayoutGroup() override;
  bool TypesWithFirstLayout() override;
  // KWin offers other programs no input method to commit through.
  bool CommitsText() override { return false; }
  bool TakesCommittedText(std::uint64_t) override { return false; }
  bool CommitText(std::uint64_t, const QString&, const QString&) override { return false; }

 private:
  // Runs the script with the request and returns its answer, or nothing.
  std::optional<QJsonValue> RunScript(const QJsonObject& request);
  std::uint64_t IdOf(const QString& internal_id);
  // KWin's major and minor version, asked once; zeros when it does not tell.
  std::pair<int, int> Version();

  QDBusConnection bus_;
  std::chrono::milliseconds timeout_;
  std::unique_ptr<KWinReply> reply_;
  unsigned runs_ = 0;
  // KWin names windows by a UUID; the router by a number.
  std::map<QString, std::uint64_t> ids_;
  std::optional<std::pair<int, int>> version_;
};

}  // namespace skeda
