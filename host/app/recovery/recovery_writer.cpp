#include "recovery/recovery_writer.h"

#include "creation_log/creation_log.h"

#include <QDir>
#include <QFileInfo>

namespace kolo::qtquick {

KoloRecoveryWriter::KoloRecoveryWriter(const QString& recoveryPath, const QString& backupPath,
                                       Completion completion)
    : recoveryPath_(recoveryPath),
      backupPath_(backupPath),
      lockFile_(recoveryPath + QStringLiteral(".lock")),
      completion_(std::move(completion)) {
  recordCreation(QStringLiteral("KoloRecoveryWriter"));
  if (!QDir().mkpath(QFileInfo(recoveryPath).absolutePath())) {
    lockMessage_ = QStringLiteral("Could not create the event recovery folder");
    return;
  }
  // A live owner's lock is never broken by age; a dead owner's is taken over.
  lockFile_.setStaleLockTime(0);
  if (!lockFile_.tryLock(0)) {
    lockMessage_ = lockFile_.error() == QLockFile::LockFailedError
                       ? QStringLiteral("Another Kolo process owns this event; close it before editing or saving")
                       : QStringLiteral("Could not lock event recovery; the event is protected from writes");
    return;
  }
  locked_ = true;
  worker_ = std::thread([this] { workerLoop(); });
}

KoloRecoveryWriter::~KoloRecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (locked_) lockFile_.unlock();
}

KoloRecoveryWriter::Result KoloRecoveryWriter::status() {
  if (!locked_) {
    Result refused;
    refused.protectedSession = true;
    refused.message = lockMessage_;
    return refused;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !inFlight_; });
  return lastResult_;
}

void KoloRecoveryWriter::workerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return pending_ || stop_; });
    if (!pending_) break;
    pending_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace kolo::qtquick
