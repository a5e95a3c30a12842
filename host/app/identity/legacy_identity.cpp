#include "identity/legacy_identity.h"

#include "identity/data_root_migration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <array>

namespace kolo::qtquick {
namespace {

constexpr std::array kRootKinds = {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
                                   QStandardPaths::AppConfigLocation};
using Roots = std::array<QString, kRootKinds.size()>;

void useCurrentIdentity() {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
  QCoreApplication::setOrganizationDomain(organizationDomain());
}

// Puts the current identity back however the migration returns.
class CurrentIdentityOnExit {
 public:
  CurrentIdentityOnExit() = default;
  CurrentIdentityOnExit(const CurrentIdentityOnExit&) = delete;
  CurrentIdentityOnExit& operator=(const CurrentIdentityOnExit&) = delete;
  ~CurrentIdentityOnExit() { useCurrentIdentity(); }
};

Roots resolveRoots() {
  Roots roots;
  for (size_t i = 0; i < kRootKinds.size(); ++i) roots[i] = QStandardPaths::writableLocation(kRootKinds[i]);
  return roots;
}

bool receiptWritten() {
  QSettings settings;
  settings.sync();  // another program may have finished meanwhile
  return settings.value(QLatin1StringView(kMigrationReceiptKey)).toBool();
}

bool fail(QString* error, const QString& sentence) {
  if (error) *error = sentence;
  return false;
}

}  // namespace

QString organizationDomain() { return QStringLiteral(KOLO_ORGANIZATION_DOMAIN); }
QString legacyOrganizationDomain() { return QStringLiteral(KOLO_LEGACY_ORGANIZATION_DOMAIN); }

bool hostIdentityIsolated() {
  return !qEnvironmentVariableIsEmpty("KOLO_UI_SMOKE_DATA_ROOT") || !qEnvironmentVariableIsEmpty("KOLO_PORTABLE_SETTINGS_PATH");
}

bool migrateLegacyIdentity(const QString& legacyDomain, bool isolated, QString* error) {
  const CurrentIdentityOnExit restore;
  useCurrentIdentity();
  if (isolated || receiptWritten()) return true;

  QMap<QString, QVariant> legacyValues;
  Roots legacyRoots;
  {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kLegacyOrganizationName));
    QCoreApplication::setOrganizationDomain(legacyDomain);
    const QSettings legacy;
    if (legacy.status() != QSettings::NoError) return fail(error, QStringLiteral("Cannot read legacy settings."));
    for (const QString& key : legacy.allKeys()) legacyValues.insert(key, legacy.value(key));
    legacyRoots = resolveRoots();
    useCurrentIdentity();
  }
  if (receiptWritten()) return true;

  QSettings settings;
  const QString settingsFolder = QFileInfo(settings.fileName()).absolutePath();
  if (!QDir().mkpath(settingsFolder)) return fail(error, QStringLiteral("Cannot create settings directory."));
  QLockFile lock(QDir(settingsFolder).filePath(QCoreApplication::applicationName() + ".calderine-migration.lock"));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return fail(error, QStringLiteral("Another identity migration is active."));

  const Roots newRoots = resolveRoots();
  for (size_t i = 0; i < kRootKinds.size(); ++i) {
    if (!migrateDataRoot(legacyRoots[i], newRoots[i], error)) return false;
  }
  for (auto it = legacyValues.cbegin(); it != legacyValues.cend(); ++it) {
    if (!settings.contains(it.key())) settings.setValue(it.key(), it.value());
  }
  settings.sync();
  if (settings.status() != QSettings::NoError) return fail(error, QStringLiteral("Cannot persist migrated settings."));
  settings.setValue(QLatin1StringView(kMigrationReceiptKey), true);
  settings.sync();
  if (settings.status() != QSettings::NoError) return fail(error, QStringLiteral("Cannot persist migration receipt."));
  return true;
}

}  // namespace kolo::qtquick
