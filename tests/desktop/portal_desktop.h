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
#include "platform/portal/session_portal.h"

namespace skeda {

// The desktop's own windows, for the build's desktop.
std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus);
// The build's desktop.
PortalDesktopKind SessionDesktopKind();

// A connection of its own to the session bus, closed when this object goes. The portal's request
// paths follow from the connection's name and a count of the portal object's own, so those of a
// test never meet an earlier test's, which GNOME's portal back end may still hold.
class OwnSessionBus {
 public:
  OwnSessionBus();
  OwnSessionBus(const OwnSessionBus&) = delete;
  OwnSessionBus& operator=(const OwnSessionBus&) = delete;
  ~OwnSessionBus();
  QDBusConnection connection() const { return QDBusConnection(name_); }

 private:
  QString name_;
};

struct DesktopUnderTest {
  // A portal that does not answer fails a test well within its time limit.
  explicit DesktopUnderTest(
      RemoteDesktopPortal::Timeouts timeouts = {.call = std::chrono::seconds(10),
                                                .consent = std::chrono::seconds(20)})
      : consent_timeouts(timeouts) {}

  RemoteDesktopPortal::Timeouts consent_timeouts;
  OwnSessionBus own_bus;
  QDBusConnection bus = own_bus.connection();
  std::unique_ptr<DesktopWindows> windows = SessionDesktopWindows(bus);
  RestoreTokenFile tokens;
  RemoteDesktopPortal portal{bus, tokens, consent_timeouts};
  PortalBackend backend{*windows, portal, KeymapOf(*windows), PaceOf(SessionDesktopKind())};
  KeystrokeRouter router{{&backend}};

  // Waits until the desktop lists a window titled so; false on time-out.
  bool WaitForWindow(const std::string& title,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
};

}  // namespace skeda
