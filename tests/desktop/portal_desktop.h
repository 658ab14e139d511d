// The portal back end of the desktop session a test runs in (KDE or GNOME, by how the test was
// built), with the router and sender above it, as Skeda puts them together.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <memory>
#include <string>

#include "platform/keystroke_router.h"
#include "platform/portal/desktop_windows.h"
#include "platform/portal/portal_backend.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/restore_token_file.h"

namespace skeda {

// The desktop's own windows, for the build's desktop.
std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus);

struct DesktopUnderTest {
  // A portal that does not answer fails a test well within its time limit.
  explicit DesktopUnderTest(
      RemoteDesktopPortal::Timeouts timeouts = {.call = std::chrono::seconds(10),
                                                .consent = std::chrono::seconds(20)})
      : consent_timeouts(timeouts) {}

  RemoteDesktopPortal::Timeouts consent_timeouts;
  QDBusConnection bus = QDBusConnection::sessionBus();
  std::unique_ptr<DesktopWindows> windows = SessionDesktopWindows(bus);
  RestoreTokenFile tokens;
  RemoteDesktopPortal portal{bus, tokens, consent_timeouts};
  PortalBackend backend{*windows, portal, ReadActiveKeymap};
  KeystrokeRouter router{{&backend}};

  // Waits until the desktop lists a window titled so; false on time-out.
  bool WaitForWindow(const std::string& title,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
};

}  // namespace skeda
