#include "recovery/recovery_writer.h"

#include "creation_log/creation_log.h"
#include "recovery/recovery_file_read.h"
#include "recovery/recovery_file_write.h"
#include "trace/session_trace.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cerrno>
#include <exception>

namespace kolo::qtquick {
namespace {

constexpr qint64 kUnreadableLockAgeMs = 5000;

// Reads the previous snapshot; the extra byte tells an oversized file apart.
QByteArray readPreviousFile(const QString& path) {
  IoOperationTrace trace(QStringLiteral("recovery.previous.read"));
  errno = 0;
  const std::optional<QByteArray> bytes = readRecoveryFileBytes(path);
  if (!bytes) {
    trace.finish(QStringLiteral("missing-or-unreadable"), {{QStringLiteral("fileError"), errno}});
    return {};
  }
  trace.finish(QStringLiteral("ok"), {{QStringLiteral("bytes"), bytes->size()}, {QStringLiteral("fileError"), 0}});
  return *bytes;
}

}  // namespace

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
  if (!lockFile_.tryLock(0) && !takeOverUnreadableLock()) {
    lockMessage_ = lockFile_.error() == QLockFile::LockFailedError
                       ? QStringLiteral("Another Kolo process owns this event; close it before editing or saving")
                       : QStringLiteral("Could not lock event recovery; the event is protected from writes");
    return;
  }
  locked_ = true;
  removeLeftoverTemporaryFiles();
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

// A process killed while it created the lock leaves a file naming no owner,
// which would protect the event for ever. Once it is clearly not being
// written any more it is taken over.
bool KoloRecoveryWriter::takeOverUnreadableLock() {
  if (lockFile_.error() != QLockFile::LockFailedError) return false;
  qint64 pid = 0;
  QString host;
  QString application;
  if (lockFile_.getLockInfo(&pid, &host, &application)) return false;
  const QFileInfo info(recoveryPath_ + QStringLiteral(".lock"));
  if (!info.exists() || info.lastModified().msecsTo(QDateTime::currentDateTime()) < kUnreadableLockAgeMs) return false;
  lockFile_.removeStaleLockFile();
  return lockFile_.tryLock(0);
}

// A process killed inside a save leaves its save file's temporary beside the
// target; only the lock owner may clear them.
void KoloRecoveryWriter::removeLeftoverTemporaryFiles() const {
  for (const QString& target : {recoveryPath_, backupPath_}) {
    if (target.isEmpty()) continue;
    const QFileInfo info(target);
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                      QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
      if (leftover.match(name).hasMatch()) QFile::remove(folder.filePath(name));
    }
  }
}

uint64_t KoloRecoveryWriter::submitEvent(EventInput input, bool automatic) {
  return submit([input = std::move(input)] { return buildEventRecoveryDocument(input); }, automatic);
}

uint64_t KoloRecoveryWriter::submit(RequestBody body, bool automatic) {
  uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    if (!locked_ || stop_) return 0;
    ticket = ++lastTicket_;
    pendingRequest_ = Request{std::move(body), ticket, automatic};
    pending_ = true;
  }
  work_.notify_one();
  return ticket;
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
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [this] { return pending_ || stop_; });
      if (!pending_) break;
      request = std::move(pendingRequest_);
      pendingRequest_ = {};
      pending_ = false;
      inFlight_ = true;
    }
    Result result;
    try {
      result = runWriteRequest(request);
    } catch (const std::exception&) {
      result = Result{request.ticket, false, request.automatic, false, 0, 0, 0,
                      QStringLiteral("Recovery writer could not allocate or encode this snapshot")};
    } catch (...) {
      result = Result{request.ticket, false, request.automatic, false, 0, 0, 0,
                      QStringLiteral("Recovery writer failed unexpectedly")};
    }
    if (completion_) {
      try {
        completion_(result);
      } catch (...) {
      }
    }
    {
      std::lock_guard lock(mutex_);
      lastResult_ = std::move(result);
      inFlight_ = false;
    }
    idle_.notify_all();
  }
  idle_.notify_all();
}

KoloRecoveryWriter::Result KoloRecoveryWriter::runWriteRequest(const Request& request) const {
  QElapsedTimer clock;
  clock.start();
  Result result;
  result.ticket = request.ticket;
  result.automatic = request.automatic;
  auto finish = [&result, &clock](QString message) {
    result.message = std::move(message);
    result.durationMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return result;
  };
  const QJsonObject document = request.body ? request.body() : QJsonObject();
  result.singerCount = static_cast<int32_t>(document.value(QStringLiteral("singers")).toArray().size());
  result.queueCount = static_cast<int32_t>(document.value(QStringLiteral("queue")).toArray().size());
  if (!validateRecoverySnapshot(document)) return finish(QStringLiteral("Event recovery snapshot did not validate"));
  const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Compact);
  if (bytes.isEmpty() || bytes.size() > kRecoverySnapshotByteLimit) {
    return finish(QStringLiteral("Event recovery snapshot is too large"));
  }

  const QByteArray previous = readPreviousFile(recoveryPath_);
  if (!previous.isEmpty() && previous.size() <= kRecoverySnapshotByteLimit) {
    const QJsonDocument parsed = QJsonDocument::fromJson(previous);
    if (parsed.isObject()) {
      const QJsonObject old = parsed.object();
      if (old.value(QStringLiteral("schemaVersion")).toInt(0) > kRecoverySchemaVersion) {
        result.protectedSession = true;
        return finish(QStringLiteral("Saved event uses a newer recovery schema and is protected"));
      }
      QString message;
      if (validateRecoverySnapshot(old) && !writeRecoveryFileAtomically(backupPath_, previous, &message)) {
        return finish(message);
      }
    }
  }
  QString message;
  // The first save of an event makes the backup from the same bytes, so
  // two copies exist from then on.
  if (!QFileInfo::exists(backupPath_) && !writeRecoveryFileAtomically(backupPath_, bytes, &message)) {
    return finish(message);
  }
  result.ok = writeRecoveryFileAtomically(recoveryPath_, bytes, &message);
  return finish(message);
}

}  // namespace kolo::qtquick
