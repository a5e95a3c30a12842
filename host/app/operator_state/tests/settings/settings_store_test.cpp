// The operator state loads and saves its settings through the settings store.
#include "operator_state/operator_state.h"
#include "settings_fixture.h"
#include "settings_test_access.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace kolo::qtquick {
namespace {

TEST_F(SettingsTest, ASavedSettingComesBackInTheNextOperatorState) {
  {
    KoloQtQuickOperatorState state;
    OperatorStateTestAccess access(state);
    access.settings().playback.playbackTempo = 1.25;
    access.settings().filler.fillerTracks = {QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")};
    EXPECT_TRUE(state.persistSettings(true));
  }
  EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("playback/tempo")).toDouble(), 1.25);
  KoloQtQuickOperatorState reread;
  EXPECT_DOUBLE_EQ(reread.playbackTempo(), 1.25);
  EXPECT_EQ(OperatorStateTestAccess(reread).settings().filler.fillerTracks,
            (QStringList{QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.mp3")}));
}

TEST_F(SettingsTest, AnUnchangedSaveAfterARestartLeavesTheStoreFileAlone) {
  {
    KoloQtQuickOperatorState state;
    OperatorStateTestAccess(state).settings().playback.equalizerGains[3] = 4.5;
    ASSERT_TRUE(state.persistSettings(true));
  }
  const QByteArray bytes = readAll(storePath());
  const QDateTime modified = QFileInfo(storePath()).lastModified();
  ASSERT_FALSE(bytes.isEmpty());
  // A rewrite within the same millisecond would go unseen.
  QThread::msleep(20);
  KoloQtQuickOperatorState state;
  ASSERT_TRUE(state.persistSettings(true));
  state.persistSettings(false);
  EXPECT_EQ(readAll(storePath()), bytes);
  EXPECT_EQ(QFileInfo(storePath()).lastModified(), modified);
}

TEST_F(SettingsTest, DraggedControlsSaveOnceAfterTheLastChange) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  for (int step = 0; step < 5; ++step) {
    access.settings().playback.musicVolume = 0.1 * step;
    state.scheduleSettingsSave();
  }
  EXPECT_NE(storedValue(QStringLiteral("playback/musicVolume")).toDouble(), 0.4);
  state.flushControlSettings();
  EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("playback/musicVolume")).toDouble(), 0.4);
}

TEST_F(SettingsTest, RemoteSettingsSetTheStatusWithoutOpeningThePort) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  struct Case {
    bool enabled;
    const char* status;
  };
  for (const Case& c : {Case{true, "Remote queue server configured for port 8080"},
                        Case{false, "Remote queue server stopped"}}) {
    access.applyRemoteSettings(RemoteQueueSettings{c.enabled, 8080, {}});
    EXPECT_EQ(state.remoteQueueStatus(), QLatin1String(c.status));
    EXPECT_EQ(state.remoteQueueEnabled(), c.enabled);
    EXPECT_EQ(state.remoteQueuePort(), 8080);
  }
  EXPECT_TRUE(state.findChild<QTcpServer*>() == nullptr || !state.findChild<QTcpServer*>()->isListening());
}

TEST_F(SettingsTest, ThePortableAudienceSectionKeepsTheMarqueeTextAndScreen) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  access.audience().marqueeText = QStringLiteral("Tonight only");
  access.audience().screenIndex = 1;
  AudienceSettings record = access.audience();
  record.marqueeText = QStringLiteral("From the document");
  record.screenIndex = 3;
  record.backgroundColor = QStringLiteral("#102030");
  QSignalSpy adsChanged(&state, &KoloQtQuickOperatorState::scheduledAudienceAdsChanged);
  access.applyPortableAudienceSettings(record);
  EXPECT_EQ(access.audience().marqueeText, QStringLiteral("Tonight only"));
  EXPECT_EQ(access.audience().screenIndex, 1);
  EXPECT_EQ(state.audienceBackgroundColor(), QStringLiteral("#102030"));
  EXPECT_EQ(adsChanged.count(), 0);
}

TEST_F(SettingsTest, TheRuntimeControlFileFollowsTheTrimmedDataRoot) {
  const QString appLocal = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  struct Case {
    QByteArray root;
    QString folder;
  };
  const Case cases[] = {{"  /srv/kolo data  ", QStringLiteral("/srv/kolo data")}, {"   ", appLocal}, {"", appLocal}};
  for (const Case& c : cases) {
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", c.root);
    EXPECT_EQ(KoloQtQuickOperatorState::runtimeControlPath(), QDir(c.folder).filePath("runtime-control.json"))
        << c.root.constData();
  }
}

}  // namespace
}  // namespace kolo::qtquick

namespace kolo::qtquick {
namespace {

TEST_F(SettingsTest, TheProfileSecurityStoreIsPrivateAndItsLossLocksTheSavedProfiles) {
  const QString securityStore = QFileInfo(portablePath()).dir().filePath(QStringLiteral("profile-security.kolo"));
  const QJsonArray profiles{QJsonObject{{QStringLiteral("id"), QStringLiteral("dj")},
                                        {QStringLiteral("settings"), QJsonObject()}}};
  {
    KoloQtQuickOperatorState state;
    EXPECT_FALSE(state.profileSecurityLocked());
    OperatorStateTestAccess(state).settings().profiles = profiles;
    ASSERT_TRUE(state.persistSettings(true));
  }
  ASSERT_TRUE(QFileInfo::exists(securityStore));
  EXPECT_EQ(QFileInfo(securityStore).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                        QFile::WriteOther),
            QFile::Permissions());

  ASSERT_TRUE(QFile::remove(securityStore));
  {
    KoloQtQuickOperatorState locked;
    EXPECT_TRUE(locked.profileSecurityLocked());
    locked.persistSettings(false);
  }
  EXPECT_FALSE(QFileInfo::exists(securityStore)) << "a locked store is never recreated empty";
  EXPECT_EQ(QJsonDocument::fromJson(storedValue(QStringLiteral("profiles/items")).toString().toUtf8()).array(),
            profiles);
}

}  // namespace
}  // namespace kolo::qtquick
