#include "recovery/recovery_file_write.h"

#include "private_files/atomic_file.h"
#include "recovery/recovery_snapshot.h"
#include "trace/session_trace.h"

#include <QDir>
#include <QFileInfo>

namespace kolo::qtquick {

bool writeRecoveryFileAtomically(const QString& path, const QByteArray& bytes, QString* message) {
  IoOperationTrace trace(QStringLiteral("recovery.atomic.write"));
  auto fail = [&](const QString& outcome, const QJsonObject& details, const QString& reason) {
    trace.finish(outcome, details);
    if (message) *message = reason;
    return false;
  };
  if (bytes.isEmpty()) return fail(QStringLiteral("failed"), {}, QStringLiteral("snapshot is empty"));
  if (bytes.size() > kRecoverySnapshotByteLimit) {
    return fail(QStringLiteral("failed"), {}, QStringLiteral("snapshot is too large"));
  }
  const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    return fail(QStringLiteral("failed"), {}, QStringLiteral("could not create recovery folder"));
  }
  private_files::AtomicWriteFailure failure;
  if (!private_files::writeFileAtomically(path, bytes, failure)) {
    using Step = private_files::AtomicWriteFailure::Step;
    QJsonObject details{{QStringLiteral("fileError"), static_cast<int>(failure.error)}};
    QString outcome = QStringLiteral("commit-failed");
    if (failure.step == Step::Open) outcome = QStringLiteral("open-failed");
    if (failure.step == Step::Write) {
      outcome = QStringLiteral("write-failed");
      details.insert(QStringLiteral("written"), failure.written);
      details.insert(QStringLiteral("bytes"), bytes.size());
    }
    return fail(outcome, details, failure.errorText);
  }
  trace.finish(QStringLiteral("ok"), {{QStringLiteral("bytes"), bytes.size()}});
  if (message) message->clear();
  return true;
}

}  // namespace kolo::qtquick
