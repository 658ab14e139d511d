// The restore token of the remote-desktop portal, kept in the user's settings so that the
// desktop need not ask for consent again. The token is a secret: it is never logged.
#pragma once

#include <QString>

namespace skeda {

class RestoreTokenStore {
 public:
  RestoreTokenStore() = default;
  RestoreTokenStore(const RestoreTokenStore&) = delete;
  RestoreTokenStore& operator=(const RestoreTokenStore&) = delete;
  virtual ~RestoreTokenStore() = default;
  // The token kept last, or an empty text.
  virtual QString Load() = 0;
  // Keeps the token in place of the last one; an empty token forgets it.
  virtual void Save(const QString& token) = 0;
};

// A file only its owner can read: "remote-desktop-token" in Skeda's folder of the user's
// configuration ($XDG_CONFIG_HOME/skeda).
class RestoreTokenFile final : public RestoreTokenStore {
 public:
  RestoreTokenFile();
  explicit RestoreTokenFile(QString path) : path_(std::move(path)) {}
  QString Load() override;
  void Save(const QString& token) override;

 private:
  QString path_;
};

}  // namespace skeda
