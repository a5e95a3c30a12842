#pragma once
// Writes a file through a save file that replaces the destination only when
// everything was written: a failure leaves the earlier file as it was. The
// file is owner-only (0600) before its first byte, and the folder is synced
// after the rename so the new name survives a power loss.
#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <functional>

namespace kolo::private_files {

bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Why a write failed, for callers that report the step and the file's error.
struct AtomicWriteFailure {
  enum class Step { None, Open, Write, Commit };
  Step step = Step::None;
  QFileDevice::FileError error = QFileDevice::NoError;
  QString errorText;
  qint64 written = 0;
};

bool writeFileAtomically(const QString& path, const QByteArray& bytes, AtomicWriteFailure& failure);

// For writers that stream into the file (a PDF painter): `produce` writes to
// the open device and returns false to abandon the save.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce);

}  // namespace kolo::private_files
