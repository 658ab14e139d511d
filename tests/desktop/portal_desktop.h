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
#include "targets.h"

namespace skeda {

// The desktop's own windows, for the build's desktop.
std::unique_ptr<DesktopWindows> SessionDesktopWindows(QDBusConnection bus);
// The build's desktop.
PortalDesktopKind SessionDesktopKind();

struct DesktopUnderTest;

// Brings the session to where a user starts typing: GNOME starts in the overview, under which
// windows mapped get no focus.
void PrepareSession(DesktopUnderTest& desktop);
// Waits until a window just mapped has taken the focus where the desktop gives it late (GNOME
// gives it with the window's first frame), so that it does not take the focus from the window
// a send raises; false on time-out.
bool AwaitShown(DesktopUnderTest& desktop, const std::string& title);
// Switches the keyboard to the layout of the index as the desktop's own switch does; true once
// the desktop reports it active.
bool SwitchLayout(DesktopUnderTest& desktop, unsigned index);
// While it lives, the consent dialog of the next session is answered "allow" as a user answers
// it, where the desktop asks; nothing where it does not.
std::unique_ptr<Process> AllowNextSession();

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
