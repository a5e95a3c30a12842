// Where the event recovery files of a data root live.
#pragma once

#include <QString>

namespace kolo::qtquick {

struct EventRecoveryFiles {
  QString recoveryFile;
  QString backupFile;
  QString archivesFolder;
  QString historyFolder;
};

// `dataRoot` trimmed; empty means the per-user application data folder, or
// ".kolo" in the home folder when there is none.
EventRecoveryFiles eventRecoveryFiles(const QString& dataRoot);

}  // namespace kolo::qtquick
