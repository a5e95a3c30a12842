#include "recovery/recovery_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kolo::qtquick {

EventRecoveryFiles eventRecoveryFiles(const QString& dataRoot) {
  QString root = dataRoot.trimmed();
  if (root.isEmpty()) root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (root.isEmpty()) root = QDir::home().filePath(QStringLiteral(".kolo"));
  EventRecoveryFiles files;
  files.recoveryFile = QDir(root).absoluteFilePath(QStringLiteral("event-recovery.json"));
  const QDir folder = QFileInfo(files.recoveryFile).absoluteDir();
  files.backupFile = folder.filePath(QStringLiteral("event-recovery.backup.json"));
  files.archivesFolder = folder.filePath(QStringLiteral("recovery-archives"));
  files.historyFolder = folder.filePath(QStringLiteral("session-history"));
  return files;
}

}  // namespace kolo::qtquick
