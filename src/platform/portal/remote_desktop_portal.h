// The desktop portal's remote desktop, as far as typing goes: a session with a keyboard, keysyms
// pressed and released through it, and the user's consent kept as a restore token.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/portal/restore_token_file.h"

namespace skeda {

class SessionWatch;

class RemoteDesktopPortal {
 public:
  struct Timeouts {
    // A call that asks nothing of the user.
    std::chrono::milliseconds call{10000};
    // Start, which may wait for the user to answer the consent dialog.
    std::chrono::milliseconds consent{120000};
  };

  RemoteDesktopPortal(QDBusConnection bus, RestoreTokenStore& tokens, Timeouts timeouts);
  RemoteDesktopPortal(const RemoteDesktopPortal&) = delete;
  RemoteDesktopPortal& operator=(const RemoteDesktopPortal&) = delete;
  ~RemoteDesktopPortal();

  // Opens a session with a keyboard, asking the user's consent where the desktop does; true
  // when keys can be sent. The failure's reason is in FailureReason().
  bool Open();
  // True while a session is open and the portal has not closed it.
  bool IsOpen() const;
  // Presses or releases the key of the keysym; false when the portal refused it.
  bool NotifyKeysym(std::uint32_t keysym, bool pressed);
  // Closes the session, if one is open.
  void Close();
  // The open session's object path, by which the desktop knows it; empty while none is open.
  const QString& SessionHandle() const { return session_; }
  // A sentence for the user on the last failure.
  const QString& FailureReason() const { return failure_; }

 private:
  struct Response;
  Response Request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                   std::chrono::milliseconds timeout);
  std::uint32_t Version();
  bool Fail(const QString& reason);

  QDBusConnection bus_;
  RestoreTokenStore& tokens_;
  Timeouts timeouts_;
  QString session_;
  std::unique_ptr<SessionWatch> session_watch_;
  QString failure_;
  unsigned token_counter_ = 0;
};

}  // namespace skeda
