/*
 * Reads and replaces a small token file, where no file and an empty token mean the same: loading
 * then gives empty text, and saving empty text deletes the file.
 */
#include "platform/portal/restore_token_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace skeda {

RestoreTokenFile::RestoreTokenFile()
    : path_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/skeda/remote-desktop-token")) {}

QString RestoreTokenFile::Load() {
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.read(4096)).trimmed();
}

void RestoreTokenFile::Save(const QString& token) {
  if (token.isEmpty()) {
    QFile::remove(path_);
    return;
  }
  // QSaveFile creates no folders, so a first save needs this.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return;
  // Owner only, before the token is written into the file.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(token.toUtf8());
  // Only the commit replaces the old file; after a failed write the earlier token stays.
  file.commit();
}

}  // namespace skeda
