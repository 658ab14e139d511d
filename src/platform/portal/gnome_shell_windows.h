// The windows of GNOME Shell, listed and raised through Skeda's GNOME Shell extension, which
// the user enables once.
#pragma once

#include <QDBusConnection>
#include <chrono>

#include "platform/portal/desktop_windows.h"

namespace skeda {

// The extension's folder name under gnome-shell/extensions.
inline constexpr char kGnomeShellExtension[] = "window-control@skeda";

class GnomeShellWindows final : public DesktopWindows {
 public:
  explicit GnomeShellWindows(QDBusConnection bus,
                             std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
      : bus_(std::move(bus)), timeout_(timeout) {}

  QString Unavailable() override;
  std::vector<KeystrokeBackend::Window> List() override;
  bool Activate(std::uint64_t id) override;
  // GNOME's compositor matches keysyms against the layout and drops the others.
  bool TypesKeysymsOutsideLayout() override { return false; }
  std::optional<std::uint32_t> LayoutGroup() override;
  // mutter finds keysyms in the active layout.
  bool TypesWithFirstLayout() override { return false; }
  bool CommitsText() override { return true; }
  bool TakesCommittedText(std::uint64_t id) override;
  bool CommitText(std::uint64_t id, const QString& session, const QString& text) override;

 private:
  QDBusConnection bus_;
  std::chrono::milliseconds timeout_;
};

}  // namespace skeda
