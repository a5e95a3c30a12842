#include "startup/run_environment.h"
#include "startup/settings_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace kolo::qtquick {
namespace {

HostOptions parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("kolo_karaoke"));
  return parseHostOptions(arguments, QDir::currentPath());
}

void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class SelfCheckRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"KOLO_PORTABLE_SETTINGS_PATH", "KOLO_UI_SMOKE_DATA_ROOT", "KOLO_REMOTE_LOOPBACK",
                             "KOLO_REMOTE_LAN", "KOLO_SMOKE_AUDIO_MUTED", "KOLO_WORKFLOW_SMOKE", "KOLO_REAL_MEDIA_SMOKE",
                             "KOLO_MEDIA_SMOKE_SINGER", "KOLO_MEDIA_SMOKE_FULL_PERFORMANCE"}) {
      qunsetenv(name);
    }
  }
  QTemporaryDir reports;
  QString root() const { return reports.filePath(QStringLiteral(".kolo-ui-smoke-settings")); }
};

TEST_F(SelfCheckRun, GetsItsOwnIdentityVariablesAndAFreshRoot) {
  QDir().mkpath(root());
  touch(root() + "/stale.ini");
  QString error;
  ASSERT_TRUE(prepareSelfCheckRun(parse({"--workflow-smoke=" + reports.filePath("wf.json"),
                                         "--workflow-scenario=mock-show", "--remote-lan",
                                         "--media-smoke-singer= Alex ", "--media-smoke-full-performance"}),
                                  &error))
      << error.toStdString();
  EXPECT_FALSE(QFile::exists(root() + "/stale.ini"));
  EXPECT_TRUE(QFileInfo(root()).isDir());
  EXPECT_EQ(QCoreApplication::applicationName(), "Kolo Karaoke UI Smoke");
  const QString settingsFile = QSettings().fileName();
  EXPECT_TRUE(settingsFile.startsWith(root() + "/") && settingsFile.endsWith("/Kolo Karaoke UI Smoke.ini"))
      << settingsFile.toStdString();
  EXPECT_EQ(qgetenv("KOLO_PORTABLE_SETTINGS_PATH"), (root() + "/kolo.json").toUtf8());
  EXPECT_EQ(qgetenv("KOLO_UI_SMOKE_DATA_ROOT"), (root() + "/data").toUtf8());
  for (const char* flag : {"KOLO_REMOTE_LOOPBACK", "KOLO_SMOKE_AUDIO_MUTED", "KOLO_WORKFLOW_SMOKE", "KOLO_REAL_MEDIA_SMOKE",
                           "KOLO_MEDIA_SMOKE_FULL_PERFORMANCE"}) {
    EXPECT_EQ(qgetenv(flag), "1") << flag;
  }
  EXPECT_EQ(qgetenv("KOLO_MEDIA_SMOKE_SINGER"), "Alex");

  // The isolated paths follow the variable from now on.
  EXPECT_EQ(portableSettingsPath(), root() + "/kolo.json");
  EXPECT_EQ(profileSecurityPath(QStringLiteral("/elsewhere")), root() + "/profile-security.kolo");
}

TEST_F(SelfCheckRun, AContinuingRunKeepsItsRoot) {
  QDir().mkpath(root());
  touch(root() + "/kept.ini");
  QString error;
  ASSERT_TRUE(prepareSelfCheckRun(parse({"--ui-smoke=" + reports.filePath("shot.png"), "--settings-smoke-expect=Venue"}),
                                  &error));
  EXPECT_TRUE(QFile::exists(root() + "/kept.ini"));
  EXPECT_TRUE(qgetenv("KOLO_WORKFLOW_SMOKE").isNull());
  EXPECT_TRUE(qgetenv("KOLO_REAL_MEDIA_SMOKE").isNull());
}

TEST_F(SelfCheckRun, DeletingTheRootNeverFollowsLinks) {
  QTemporaryDir outside;
  touch(outside.filePath("precious.json"));
  QDir().mkpath(root() + "/data");
  ASSERT_TRUE(QFile::link(outside.path(), root() + "/data/linked"));
  QString error;
  ASSERT_TRUE(removeSelfCheckSettingsRoot(root(), &error)) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(root()));
  EXPECT_TRUE(QFile::exists(outside.filePath("precious.json")));
}

TEST_F(SelfCheckRun, ALinkedRootIsRefusedAndLeftAlone) {
  QTemporaryDir outside;
  touch(outside.filePath("precious.json"));
  ASSERT_TRUE(QFile::link(outside.path(), root()));
  QString error;
  EXPECT_FALSE(prepareSelfCheckRun(parse({"--ui-smoke=" + reports.filePath("shot.png")}), &error));
  EXPECT_TRUE(error.contains(root()));
  EXPECT_TRUE(QFile::exists(outside.filePath("precious.json")));
  EXPECT_FALSE(prepareSelfCheckRun(parse({"--media-smoke-resume-existing", "--media-smoke=" + reports.filePath("m.json")}),
                                   &error));
}

TEST_F(SelfCheckRun, ARootOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
  QDir().mkpath(root());
  touch(root() + "/theirs.ini");
  ASSERT_EQ(::chown(QFile::encodeName(root()).constData(), 65534, 65534), 0);
  QString error;
  EXPECT_FALSE(removeSelfCheckSettingsRoot(root(), &error));
  EXPECT_TRUE(error.contains("another user"));
  EXPECT_TRUE(QFile::exists(root() + "/theirs.ini"));
}

TEST(SettingsPaths, FollowThePortableVariable) {
  qputenv("KOLO_PORTABLE_SETTINGS_PATH", "  my settings.json ");
  EXPECT_EQ(portableSettingsPath(), QDir::current().filePath("my settings.json"));
  EXPECT_EQ(profileSecurityPath(QStringLiteral("/preferred")), QDir::current().filePath("profile-security.kolo"));
  qunsetenv("KOLO_PORTABLE_SETTINGS_PATH");
  EXPECT_EQ(portableSettingsPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kolo/kolo.json");
  EXPECT_EQ(profileSecurityPath(QStringLiteral("/preferred")), "/preferred/profile-security.kolo");
  EXPECT_EQ(profileSecurityPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/profile-security.kolo");
}

TEST(OptionEnvironment, RemoteScopeInArgumentOrderThenTrace) {
  qputenv("KOLO_REMOTE_LOOPBACK", "1");
  qunsetenv("KOLO_REMOTE_LAN");
  qunsetenv("KOLO_SESSION_TRACE_STDOUT_ONLY");
  applyOptionEnvironment(parse({"--remote-loopback", "--remote-lan", "--diagnostic-stream"}));
  EXPECT_TRUE(qgetenv("KOLO_REMOTE_LOOPBACK").isNull());
  EXPECT_EQ(qgetenv("KOLO_REMOTE_LAN"), "1");
  EXPECT_EQ(qgetenv("KOLO_SESSION_TRACE_STDOUT"), "1");
  EXPECT_TRUE(qgetenv("KOLO_SESSION_TRACE_STDOUT_ONLY").isNull());
  applyOptionEnvironment(parse({"--remote-loopback", "--diagnostics-stdout-only"}));
  EXPECT_EQ(qgetenv("KOLO_REMOTE_LOOPBACK"), "1");
  EXPECT_EQ(qgetenv("KOLO_REMOTE_LAN"), "1");
  EXPECT_EQ(qgetenv("KOLO_SESSION_TRACE_STDOUT_ONLY"), "1");
}

TEST(ManualUpdateTest, UnusableFoldersAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("link")));
  EXPECT_FALSE(prepareManualUpdateTest(QStringLiteral("relative/test")));
  EXPECT_FALSE(prepareManualUpdateTest(dir.filePath("link")));
  const QString folder = dir.filePath("manual/test");
  ASSERT_TRUE(prepareManualUpdateTest(folder));
  EXPECT_EQ(QFileInfo(folder).permissions() & 0x7077, 0x7000);  // owner only
  EXPECT_EQ(qgetenv("KOLO_UPDATE_TEST_ROOT"), folder.toUtf8());
  EXPECT_EQ(qgetenv("KOLO_UI_SMOKE_DATA_ROOT"), (folder + "/data").toUtf8());
  EXPECT_TRUE(qgetenv("KOLO_UPDATE_MANIFEST_URL").endsWith("/updates/private/kolo-update-test.json"));
  EXPECT_EQ(QCoreApplication::applicationName(), "Kolo Manual Update Test");
}

}  // namespace
}  // namespace kolo::qtquick
