#include "identity/identity_migration_command.h"
#include "identity/legacy_identity.h"

#include "migration_fixture.h"
#include "profile_security/profile_security_envelope.h"
#include "profile_security/tests/sealed_fixture.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

// Each case starts from an empty home with earlier-identity settings holding
// "shared" and "onlyLegacy", and one file in the earlier data root.
class LegacyIdentity : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation}) {
      const QString folder = QStandardPaths::writableLocation(location);
      QDir(folder + "/" + kOrganizationName).removeRecursively();
      QDir(folder + "/" + kLegacyOrganizationName).removeRecursively();
    }
    QCoreApplication::setApplicationName(QStringLiteral("Kolo Karaoke"));
    QCoreApplication::setOrganizationName(QString::fromLatin1(kLegacyOrganizationName));
    QCoreApplication::setOrganizationDomain(QString());
    {
      QSettings legacy;
      legacy.setValue("shared", "legacy");
      legacy.setValue("onlyLegacy", 7);
    }
    legacyData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    writeFile(legacyData + "/event-recovery.json", "{}");
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
    QSettings().setValue("shared", "current");
    currentData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(QStringLiteral("Someone Else"));
  }

  void expectCurrentIdentity() {
    EXPECT_EQ(QCoreApplication::organizationName(), kOrganizationName);
    EXPECT_EQ(QCoreApplication::organizationDomain(), organizationDomain());
    EXPECT_EQ(QCoreApplication::applicationName(), "Kolo Karaoke");
  }

  QString legacyData;
  QString currentData;
  QString error;
};

TEST_F(LegacyIdentity, CopiesDataAndMissingKeysOnce) {
  ASSERT_TRUE(migrateLegacyIdentity(QString(), false, &error)) << error.toStdString();
  expectCurrentIdentity();
  QSettings settings;
  EXPECT_EQ(settings.value("shared").toString(), "current");
  EXPECT_EQ(settings.value("onlyLegacy").toInt(), 7);
  EXPECT_TRUE(settings.value(kMigrationReceiptKey).toBool());
  EXPECT_EQ(readFile(currentData + "/event-recovery.json"), "{}");
  EXPECT_TRUE(QFileInfo::exists(legacyData + "/event-recovery.json"));

  // With the receipt written nothing is read from the earlier identity again.
  writeFile(legacyData + "/later.json", "{}");
  QDir(currentData).removeRecursively();
  ASSERT_TRUE(migrateLegacyIdentity(QString(), false, &error));
  EXPECT_FALSE(QFileInfo::exists(currentData));
}

TEST_F(LegacyIdentity, IsolatedRunsOnlySetTheIdentity) {
  ASSERT_TRUE(migrateLegacyIdentity(QString(), true, &error));
  expectCurrentIdentity();
  EXPECT_FALSE(QSettings().contains(kMigrationReceiptKey));
  EXPECT_FALSE(QFileInfo::exists(currentData));
}

TEST_F(LegacyIdentity, FailuresLeaveTheUserUnmigratedUnderTheCurrentIdentity) {
  QFile::link(legacyData + "/event-recovery.json", legacyData + "/linked.json");
  EXPECT_FALSE(migrateLegacyIdentity(QString(), false, &error));
  EXPECT_EQ(error, "Legacy data contains links, special files or too many entries.");
  expectCurrentIdentity();
  QSettings settings;
  EXPECT_FALSE(settings.contains("onlyLegacy"));
  EXPECT_FALSE(settings.contains(kMigrationReceiptKey));
}

TEST_F(LegacyIdentity, UnreadableLegacySettingsStopTheStart) {
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
                       kLegacyOrganizationName + "/Kolo Karaoke.conf";
  writeFile(file, "[General\nkey=value\n\"broken");
  EXPECT_FALSE(migrateLegacyIdentity(QString(), false, &error));
  EXPECT_EQ(error, "Cannot read legacy settings.");
  expectCurrentIdentity();
}

TEST_F(LegacyIdentity, OneMigrationAtATime) {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
  const QString folder = QFileInfo(QSettings().fileName()).absolutePath();
  EXPECT_TRUE(folder.endsWith("/.config/" + QString::fromLatin1(kOrganizationName))) << folder.toStdString();
  QLockFile other(folder + "/Kolo Karaoke.calderine-migration.lock");
  ASSERT_TRUE(other.tryLock(0));
  EXPECT_FALSE(migrateLegacyIdentity(QString(), false, &error));
  EXPECT_EQ(error, "Another identity migration is active.");
  expectCurrentIdentity();
}

TEST_F(LegacyIdentity, IsolationFollowsTheHostVariables) {
  qunsetenv("KOLO_PORTABLE_SETTINGS_PATH");
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", "");
  EXPECT_FALSE(hostIdentityIsolated());
  qputenv("KOLO_PORTABLE_SETTINGS_PATH", "/r/kolo.json");
  EXPECT_TRUE(hostIdentityIsolated());
  qunsetenv("KOLO_PORTABLE_SETTINGS_PATH");
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

TEST_F(LegacyIdentity, MigrationCommandLeavesTheStoreReadableOrRefuses) {
  const QString store = currentData + "/profile-security.kolo";
  EXPECT_EQ(runIdentityMigrationCommand(store), 0);  // no store yet
  const QJsonObject sealedStore = testing::storeWith({{"p", QJsonObject{{"algorithm", "legacy-sha256"}}}});
  writeFile(store, QJsonDocument(testing::envelopeOf(testing::compact(sealedStore), true)).toJson());
  EXPECT_EQ(runIdentityMigrationCommand(store), 0);
  const QByteArray resealed = testing::readBytes(store);
  EXPECT_FALSE(resealed.contains('\n'));
  bool opened = false;
  bool earlier = true;
  EXPECT_EQ(openProfileSecurityEnvelope(QJsonDocument::fromJson(resealed).object(), opened, &earlier), sealedStore);
  EXPECT_FALSE(earlier);
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(store).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(runIdentityMigrationCommand(store), 0);  // already v2: left as it is
  EXPECT_EQ(testing::readBytes(store), resealed);

  writeFile(store, R"({"schema":"kolo-profile-security-envelope-v1","sealed":"abc"})");
  EXPECT_EQ(runIdentityMigrationCommand(store), 2);
  EXPECT_EQ(readFile(store), R"({"schema":"kolo-profile-security-envelope-v1","sealed":"abc"})");
  writeFile(store, "not json");
  EXPECT_EQ(runIdentityMigrationCommand(store), 2);
  QFile::remove(store);
  QFile::link(currentData + "/elsewhere", store);
  EXPECT_EQ(runIdentityMigrationCommand(store), 2);
}

}  // namespace
}  // namespace kolo::qtquick
