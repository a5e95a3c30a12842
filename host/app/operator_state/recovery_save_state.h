// The operator state's side of saving the event: the session's identity and
// the ticket bookkeeping that keeps a slow write from overwriting a newer one.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace kolo::qtquick {

struct RecoverySaveState {
  QDateTime sessionStartedAt = QDateTime::currentDateTime();
  QString sessionCustomName;
  uint64_t latestSubmittedTicket = 0;
  uint64_t lastAppliedTicket = 0;
  qint64 lastSavedTraceMs = 0;
  // The show found in the files at start is restored or archived: the files may be written.
  bool savedShowSecured = false;
  // Since the first change no save has covered; bounds the autosave delay.
  QElapsedTimer firstUnsavedChange;
  // What a failed restore of an archive sets the protection back to.
  std::optional<bool> protectionAfterFailedRestore;

  // The session records and the folder of each, position for position.
  QVariantList archiveRows;
  QStringList archivePaths;
  int archiveScanGeneration = 0;
  bool sessionDialogVisible = false;
};

}  // namespace kolo::qtquick
