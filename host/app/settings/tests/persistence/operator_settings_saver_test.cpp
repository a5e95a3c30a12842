#include "ini_store.h"
#include "settings/operator_settings_load.h"
#include "settings/operator_settings_saver.h"
#include "settings/setting_if_changed.h"

#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

class FakeOperatorState : public OperatorSettingsSaveSource {
 public:
  OperatorSettingsRecords currentOperatorSettings() const override {
    ++snapshots;
    return records;
  }
  LayoutSettings currentLayoutSettings() const override { return records.layout; }
  void saveAudienceSettings(QSettings& store) override { setSettingIfChanged(store, QStringLiteral("audience/marker"), 1); }
  void saveRecordingSettings(QSettings& store) override { setSettingIfChanged(store, QStringLiteral("recording/marker"), 1); }
  bool profileSecurityStoreAvailable() const override { return securityAvailable; }
  QByteArray profileSecurityStoreContent() const override { return securityContent; }
  bool saveProfileSecurityStore() override {
    ++securityWrites;
    return securityWriteSucceeds;
  }
  bool applyingPortableSettings() const override { return applyingPortable; }
  bool savePortableSettings(bool confirmed) override {
    portableSaves.append(confirmed);
    return true;
  }

  OperatorSettingsRecords records;
  mutable int snapshots = 0;
  bool securityAvailable = true;
  bool securityWriteSucceeds = true;
  QByteArray securityContent = "{}";
  int securityWrites = 0;
  bool applyingPortable = false;
  QList<bool> portableSaves;
};

OperatorSettingsSaver::StoreFactory iniFactory(const QString& path) {
  return [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
}

// A show's worth of settings: long lists, playlists, profiles and aliases.
OperatorSettingsRecords busyRecords() {
  OperatorSettingsRecords records;
  for (int i = 0; i < 300; ++i) records.filler.fillerTracks.append(QStringLiteral("/music/track %1.mp3").arg(i));
  records.filler.fillerDeckAConsumedTracks = {QStringLiteral("/music/track 3.mp3"), QStringLiteral("/music/track 9.mp3")};
  records.filler.fillerPlaylists.insert(QStringLiteral("Late"), {QStringLiteral("/music/late.mp3")});
  records.filler.fillerPlaylists.insert(QStringLiteral("Quote \"\\ \u00e9"), {QStringLiteral("/music/a\\b \"\u00fc\".mp3")});
  records.filler.fillerDeckAIndex = 3;
  records.playback.equalizerGains[2] = 3.5;
  records.playback.fillerDeckAEqualizerGains[0] = -1.25;
  records.mediaFolders = {QStringLiteral("/media/a"), {QStringLiteral("/media/a")}, {}};
  records.profiles = QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("dj")},
                                            {QStringLiteral("settings"), QJsonObject()}}};
  records.remoteQueue.remoteAccess = QJsonObject{{QStringLiteral("lanEnabled"), true}, {QStringLiteral("qrMode"), 2}};
  records.singerStates = {{3, QStringLiteral("Away")}, {12, QStringLiteral("Ready")}};
  records.hotkeys.insert(QStringLiteral("addSinger"), QString());
  records.actionKeyAliases = {{QStringLiteral("Volume Up"), QStringLiteral("F1")},
                              {QStringLiteral("Launch (0)"), QStringLiteral("F4")}};
  records.appearance.customSkinColors = {{QStringLiteral("canvas"), QStringLiteral("#101010")}};
  records.interfaceSettings.startupOpenWindows = {{QStringLiteral("music"), true}};
  return records;
}

TEST(OperatorSettingsSaver, WhatIsSavedReadsBackEqual) {
  IniStore ini;
  FakeOperatorState state;
  state.records = busyRecords();
  OperatorSettingsSaver saver(state, iniFactory(ini.path()));
  EXPECT_TRUE(saver.persistSettings(true));

  auto store = ini.reread();
  const OperatorSettingsRecords& saved = state.records;
  const FillerSettings filler = readFillerSettings(*store, {});
  EXPECT_EQ(filler.fillerTracks, saved.filler.fillerTracks);
  EXPECT_EQ(filler.fillerDeckAConsumedTracks, saved.filler.fillerDeckAConsumedTracks);
  EXPECT_EQ(filler.fillerPlaylists.value(QStringLiteral("Default")), saved.filler.fillerTracks);
  EXPECT_EQ(filler.fillerPlaylists.value(QStringLiteral("Late")), QStringList{QStringLiteral("/music/late.mp3")});
  EXPECT_EQ(filler.fillerPlaylists, [&] {
    FillerPlaylists expected = saved.filler.fillerPlaylists;
    expected.insert(saved.filler.fillerPlaylistName, saved.filler.fillerTracks);
    return expected;
  }());
  EXPECT_EQ(filler.fillerDeckAIndex, 3);
  const PlaybackSettings playback = readPlaybackSettings(*store, {});
  EXPECT_EQ(playback.equalizerGains, saved.playback.equalizerGains);
  EXPECT_EQ(playback.fillerDeckAEqualizerGains, flatEqualizerGains());
  EXPECT_FALSE(store->value(QStringLiteral("equalizer/appliesToFiller")).toBool());
  EXPECT_EQ(store->value(QStringLiteral("equalizer/fillerDeckAGains")).toStringList().first(), "-1.25");
  EXPECT_EQ(readEventSingerStates(*store), saved.singerStates);
  EXPECT_EQ(store->value(QStringLiteral("event/singerStates")).toMap().value(QStringLiteral("3")), "Away");
  EXPECT_EQ(readShortcutSettings(*store, defaultHotkeyTable()), saved.hotkeys);
  EXPECT_EQ(readActionKeyAliases(*store), saved.actionKeyAliases);
  EXPECT_EQ(readRemoteQueueSettings(*store, {}).remoteAccess, saved.remoteQueue.remoteAccess);
  EXPECT_EQ(readMediaFolderSettings(*store, {}).activeMediaFolders, saved.mediaFolders.activeMediaFolders);
  EXPECT_EQ(readStoredProfileList(*store, {}).profiles, saved.profiles);
  EXPECT_TRUE(store->value(QStringLiteral("profiles/securityStoreInitialized")).toBool());
  EXPECT_EQ(state.portableSaves, QList<bool>{true});
}

TEST(OperatorSettingsSaver, ALockedSecurityStoreKeepsTheSavedProfiles) {
  IniStore ini;
  FakeOperatorState state;
  state.records = busyRecords();
  OperatorSettingsSaver saver(state, iniFactory(ini.path()));
  ASSERT_TRUE(saver.persistSettings(true));

  // Locked at the next start: the profiles in memory are gone.
  state.securityAvailable = false;
  state.records.profiles = QJsonArray();
  saver.persistSettings(false);
  EXPECT_EQ(readStoredProfileList(*ini.reread(), {}).profiles, busyRecords().profiles);
}

TEST(OperatorSettingsSaver, ASecondUnchangedSaveAfterARestartLeavesTheFileAlone) {
  IniStore ini;
  FakeOperatorState state;
  state.records = busyRecords();
  {
    OperatorSettingsSaver saver(state, iniFactory(ini.path()));
    saver.persistSettingsNow();
  }
  // A new process: the file as it is on disk, not this process's cache of it.
  auto restarted = ini.reread();
  const QString path = restarted->fileName();
  restarted.reset();
  const QByteArray before = IniStore::bytesOf(path);
  const QDateTime modified = QFileInfo(path).lastModified();
  QThread::msleep(20);
  OperatorSettingsSaver saver(state, iniFactory(path));
  saver.profileSecurityStoreWritten(state.securityContent);
  EXPECT_TRUE(saver.persistSettings(false));
  EXPECT_EQ(IniStore::bytesOf(path), before);
  EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST(OperatorSettingsSaver, ProfilesLoseTheirPasswordHashesAndNonObjects) {
  IniStore ini;
  FakeOperatorState state;
  state.records.profiles = QJsonArray{5, QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}},
                                      QJsonObject{{QStringLiteral("id"), QStringLiteral("b")},
                                                  {QStringLiteral("passwordHash"), QStringLiteral("ff")}}};
  OperatorSettingsSaver(state, iniFactory(ini.path())).persistSettingsNow();
  const QJsonDocument written =
      QJsonDocument::fromJson(ini.reread()->value(QStringLiteral("profiles/items")).toByteArray());
  EXPECT_EQ(written.array(), (QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}},
                                         QJsonObject{{QStringLiteral("id"), QStringLiteral("b")}}}));
}

TEST(OperatorSettingsSaver, TheSecurityStoreIsWrittenOnlyWhenItChanged) {
  struct Step {
    const char* name;
    QByteArray content;
    bool confirmed;
    bool writeSucceeds;
    int expectedWrites;
    bool expectedResult;
  };
  const std::vector<Step> steps{
      {"first save writes", "{}", false, true, 1, true},
      {"unchanged save skips", "{}", false, true, 1, true},
      {"changed content writes", R"({"dj":{}})", false, true, 2, true},
      {"confirmed save writes anyway", R"({"dj":{}})", true, true, 3, true},
      {"failed write reports", R"({"dj":{"x":1}})", true, false, 4, false},
      {"and is tried again", R"({"dj":{"x":1}})", false, true, 5, true},
  };
  IniStore ini;
  FakeOperatorState state;
  OperatorSettingsSaver saver(state, iniFactory(ini.path()));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    state.securityContent = step.content;
    state.securityWriteSucceeds = step.writeSucceeds;
    EXPECT_EQ(saver.persistSettings(step.confirmed), step.expectedResult);
    EXPECT_EQ(state.securityWrites, step.expectedWrites);
  }
}

TEST(OperatorSettingsSaver, ConfirmedSavesReportWhatCouldNotBeVouchedFor) {
  IniStore ini;
  FakeOperatorState state;
  state.records.appearance.profileName = QStringLiteral("DJ Nova");
  OperatorSettingsSaver saver(state, iniFactory(ini.path()));

  state.applyingPortable = true;
  EXPECT_FALSE(saver.persistSettings(true));
  EXPECT_TRUE(saver.persistSettings(false));
  EXPECT_TRUE(state.portableSaves.isEmpty());
  EXPECT_EQ(ini.reread()->value(QStringLiteral("profile/name")).toString(), "DJ Nova");

  IniStore locked;
  state.applyingPortable = false;
  state.securityAvailable = false;
  OperatorSettingsSaver lockedSaver(state, iniFactory(locked.path()));
  EXPECT_FALSE(lockedSaver.persistSettings(true));
  auto written = locked.reread();
  EXPECT_EQ(written->value(QStringLiteral("profile/name")).toString(), "DJ Nova");
  EXPECT_FALSE(written->contains(QStringLiteral("profiles/securityStoreInitialized")));
  EXPECT_EQ(state.securityWrites, 1);
}

TEST(OperatorSettingsSaver, DebouncedChangesBecomeOneSave) {
  IniStore ini;
  FakeOperatorState state;
  OperatorSettingsSaver saver(state, iniFactory(ini.path()), std::chrono::milliseconds(60));

  saver.flushControlSettings();
  EXPECT_EQ(state.snapshots, 0);

  for (int step = 0; step < 5; ++step) {
    saver.scheduleSettingsSave();
    QTest::qWait(10);
  }
  EXPECT_EQ(state.snapshots, 0);
  saver.flushControlSettings();
  EXPECT_EQ(state.snapshots, 1);
  QTest::qWait(120);
  EXPECT_EQ(state.snapshots, 1);

  saver.scheduleSettingsSave();
  saver.persistSettingsNow();
  QTest::qWait(120);
  EXPECT_EQ(state.snapshots, 2);

  saver.scheduleSettingsSave();
  saver.scheduleSettingsSave();
  EXPECT_TRUE(QTest::qWaitFor([&] { return state.snapshots == 3; }, 1000));
  EXPECT_FALSE(saver.saveScheduled());
}

TEST(OperatorSettingsSaver, TheShellLayoutIsSavedAlone) {
  IniStore ini;
  FakeOperatorState state;
  state.records.layout.karaokePanelCollapsed = true;
  OperatorSettingsSaver(state, iniFactory(ini.path())).persistShellLayout();
  auto store = ini.reread();
  EXPECT_TRUE(store->value(QStringLiteral("layout/karaokePanelCollapsed")).toBool());
  EXPECT_FALSE(store->contains(QStringLiteral("profile/name")));
  EXPECT_EQ(state.snapshots, 0);
  EXPECT_TRUE(state.portableSaves.isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
