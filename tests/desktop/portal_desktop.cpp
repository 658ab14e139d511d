/*
 * Gives each test a private session bus connection and polls the desktop's window list for a
 * title.
 */
#include "portal_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <thread>

#include "base/text.h"

namespace skeda {

OwnSessionBus::OwnSessionBus() {
  static int count = 0;
  // Names must differ, since connectToBus returns the existing connection for a name already in
  // use.
  name_ = QStringLiteral("skeda-test-%1").arg(++count);
  QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_);
}

OwnSessionBus::~OwnSessionBus() {
  QDBusConnection::disconnectFromBus(name_);
}

bool DesktopUnderTest::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
  const Text wanted = FromUtf8(title);
  QDeadlineTimer deadline(timeout);
  while (!deadline.hasExpired()) {
    for (const KeystrokeBackend::Window& window : windows->List()) {
      if (window.title == wanted) return true;
    }
    // Lets Qt deliver pending events while this loop blocks the thread.
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace skeda
