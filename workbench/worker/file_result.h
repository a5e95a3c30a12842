// The records every document job returns: the state of an opened file and
// the outcome of one job.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>

namespace sonmill {

// Set by the GUI thread, read by a job between its steps. A new job gets a
// new flag, so cancelling a finished job never reaches a later one.
using JobCancelFlag = std::atomic_bool;
using CancelFlagRef = std::shared_ptr<JobCancelFlag>;

inline bool cancelRequested(const CancelFlagRef& flag) { return flag && flag->load(); }

struct WriteOptions {
  bool backupBeforeWrite = true;
  bool preserveModifiedTime = false;
  bool verifyAfterWrite = true;
  bool preventEmptyWrite = true;
};

struct FileSnapshot {
  QString path;
  QVariantMap fields;
  QByteArray identity;
  qint64 size = 0;
  qint64 audioOffset = 0;
  int id3v2Version = 0;
  QString formatLabel;
  QString tagKind;
  QByteArray auxiliaryBytes;
  QVariantMap technical;
  QVariantMap originalMetadata;
  QByteArray tagBytes;
  QByteArray secondaryTagBytes;
};

struct FileResult {
  bool ok = false;
  bool cancelled = false;
  QString message;
  FileSnapshot snapshot;
  QString backupPath;
  bool published = false;
  QVariantMap item;
  QString outputPath;
  QVariantMap review;
  QVariantMap lyricImport;
  QVariantMap structureReport;
  QByteArray reviewBytes;

  // Every failure goes through here, so a failed result carries no output.
  void setOutcome(const QString& text, bool wasCancelled) {
    *this = FileResult{};
    message = text;
    cancelled = wasCancelled;
  }

  static FileResult failure(const QString& text, bool wasCancelled = false) {
    FileResult result;
    result.setOutcome(text, wasCancelled);
    return result;
  }
};

inline const QString kCancelledMessage = QStringLiteral("Cancelled.");

// The answer of an engine this build does not have yet.
inline FileResult notAvailable() { return FileResult::failure(QStringLiteral("Not available in this build.")); }

}  // namespace sonmill
