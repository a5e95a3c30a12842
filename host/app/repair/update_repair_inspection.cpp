#include "repair/update_repair_inspection.h"

#include "repair/retained_locations.h"
#include "startup/settings_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cstdio>

namespace kolo::qtquick {

std::unique_ptr<QLockFile> acquireUpdateRepairLock(const QString& root, QString* error) {
  error->clear();
  const QFileInfo info(root);
  if (root.isEmpty() || info.isSymLink() || !info.isDir() || info.canonicalFilePath() != root) {
    *error = QStringLiteral("Update repair root is invalid");
    return nullptr;
  }
  auto lock = std::make_unique<QLockFile>(QDir(root).filePath(QStringLiteral("event-recovery.json.lock")));
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    *error = QStringLiteral("Close the Kolo process that owns this event before repair");
    return nullptr;
  }
  return lock;
}

UpdateRepairVerdict inspectUpdateRepair(const QString& rootText, const UpdateTransactionChecks& checks) {
  const QString root = rootText.startsWith(QLatin1Char('/')) ? QFileInfo(rootText).canonicalFilePath() : QString();
  UpdateRepairVerdict verdict;
  const auto lock = acquireUpdateRepairLock(root, &verdict.error);
  if (!lock) return verdict;
  verdict.dataVerified = checks.inspectInterruptedUpdate(root, &verdict.error);
  if (!verdict.dataVerified) return verdict;
  const QMap<QString, QString> destinations{
      {QStringLiteral("eventRecovery"), QDir(root).filePath(QStringLiteral("event-recovery.json"))},
      {QStringLiteral("portableSettings"), portableSettingsPath()},
      {QStringLiteral("profileSecurity"), profileSecurityPath()},
  };
  const QSettings settings;
  verdict.destinationsVerified =
      verifyRetainedSourceLocations(checks.previousDataPath(root), destinations, settings, &verdict.destinationsError);
  return verdict;
}

QByteArray updateRepairVerdictLine(const UpdateRepairVerdict& verdict) {
  const QJsonObject line{
      {QStringLiteral("applicationError"),
       QStringLiteral("Native application repair verification is not available on this platform")},
      {QStringLiteral("applicationVerified"), false},
      {QStringLiteral("dataVerified"), verdict.dataVerified},
      {QStringLiteral("destinationsError"), verdict.destinationsError},
      {QStringLiteral("destinationsVerified"), verdict.destinationsVerified},
      {QStringLiteral("error"), verdict.error},
      {QStringLiteral("restored"), false},
  };
  return QJsonDocument(line).toJson(QJsonDocument::Compact);  // QJsonObject keeps keys sorted
}

int runUpdateRepairInspection(const QString& rootText, const UpdateTransactionChecks& checks) {
  const UpdateRepairVerdict verdict = inspectUpdateRepair(rootText, checks);
  const QByteArray line = updateRepairVerdictLine(verdict) + '\n';
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fflush(stdout);
  return verdict.dataVerified ? 0 : 2;
}

}  // namespace kolo::qtquick
