// A fake portal on a private bus, answering on a thread of its own, and the client's portal
// object over it.
#pragma once

#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <memory>

#include "fake_portal.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/restore_token_file.h"

namespace skeda {

using namespace std::chrono_literals;

class MemoryTokens final : public RestoreTokenStore {
 public:
  QString token;
  QString Load() override { return token; }
  void Save(const QString& value) override { token = value; }
};

// The fake answers on a thread of its own, since the client blocks its thread on calls.
class PortalFixture : public ::testing::Test {
 protected:
  PortalFixture() {
    fake->moveToThread(&thread);
    thread.start();
  }
  ~PortalFixture() override {
    portal.Close();
    StopFake();
  }
  void StopFake() {
    thread.quit();
    thread.wait();
  }

  PrivateBus bus;
  QDBusConnection client = bus.Connect(QStringLiteral("client"));
  std::unique_ptr<FakePortal> fake =
      std::make_unique<FakePortal>(bus.Connect(QStringLiteral("portal")));
  QThread thread;
  MemoryTokens tokens;
  RemoteDesktopPortal portal{client, tokens, {.call = 5s, .consent = 5s}};
};

}  // namespace skeda
