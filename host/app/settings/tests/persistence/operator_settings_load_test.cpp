#include "ini_store.h"
#include "settings/operator_settings_load.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::IniStore;

class RecordingHooks : public OperatorSettingsLoadHooks {
 public:
  explicit RecordingHooks(bool securityUsable = true) : securityUsable_(securityUsable) {}
  void loadAudienceSettings(QSettings&, int screenCount) override { calls.append(QStringLiteral("audience %1").arg(screenCount)); }
  void loadRecordingSettings(QSettings&) override { calls.append(QStringLiteral("recording")); }
  void setCoreMusicVolume(double volume) override { calls.append(QStringLiteral("music volume %1").arg(volume)); }
  bool loadProfileSecurityStore(const QJsonObject& legacy, bool initialized, bool accepted) override {
    calls.append(QStringLiteral("security %1 %2 %3").arg(legacy.size()).arg(initialized).arg(accepted));
    return securityUsable_;
  }
  QStringList calls;

 private:
  bool securityUsable_;
};

LoadedOperatorSettings load(IniStore& ini, OperatorSettingsLoadHooks& hooks, const OperatorSettingsLoadContext& context = {}) {
  auto store = ini.open();
  return loadOperatorSettingsFromStore(*store, OperatorSettingsRecords(), context, hooks);
}

const QByteArray storedProfiles = R"([{"id":"dj","settings":{},"passwordHash":")" +
                                  QByteArray("ab").repeated(32) + R"("}])";

TEST(OperatorSettingsLoad, OtherOwnersAreCalledInLoadOrder) {
  IniStore ini({{QStringLiteral("playback/musicVolume"), 0.5}, {QStringLiteral("profiles/items"), storedProfiles}});
  RecordingHooks hooks;
  OperatorSettingsLoadContext context;
  context.screenCount = 2;
  load(ini, hooks, context);
  EXPECT_EQ(hooks.calls, (QStringList{"audience 2", "recording", "music volume 0.5", "security 1 0 1"}));
}

TEST(OperatorSettingsLoad, DeckBIsCuedToTheNextTrackItHasNotPlayed) {
  const QStringList tracks{"/m/0.mp3", "/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3"};
  struct Case {
    const char* name;
    QStringList consumed;
    int deckA;
    int expected;
  };
  const std::vector<Case> cases{{"skips a played track", {"/m/3.mp3"}, 2, 4},
                                {"wraps to the start", {"/m/3.mp3", "/m/4.mp3"}, 2, 0},
                                {"every track played", tracks, 2, -1},
                                {"deck A idle", {}, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniStore ini({{QStringLiteral("filler/tracks"), tracks},
                  {QStringLiteral("filler/deckBConsumedTracks"), c.consumed},
                  {QStringLiteral("filler/currentIndex"), c.deckA}});
    RecordingHooks hooks;
    EXPECT_EQ(load(ini, hooks).fillerDeckBIndex, c.expected);
  }
}

TEST(OperatorSettingsLoad, RecoveryIsAvailableFromTheFileOrItsBackup) {
  QTemporaryDir root;
  OperatorSettingsLoadContext context;
  context.recoveryFilePath = root.filePath(QStringLiteral("event-recovery.json"));
  context.recoveryBackupFilePath = root.filePath(QStringLiteral("event-recovery.backup.json"));
  IniStore ini;
  RecordingHooks hooks;
  LoadedOperatorSettings none = load(ini, hooks, context);
  EXPECT_FALSE(none.recoveryAvailable);
  EXPECT_EQ(none.recoveryStatus, "Event recovery not saved");

  QFile backup(context.recoveryBackupFilePath);
  ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
  backup.close();
  LoadedOperatorSettings fromBackup = load(ini, hooks, context);
  EXPECT_TRUE(fromBackup.recoveryAvailable);
  EXPECT_EQ(fromBackup.recoveryStatus, "Event recovery available");
}

TEST(OperatorSettingsLoad, RemoteQueueStatusNamesThePort) {
  IniStore ini({{QStringLiteral("remote/enabled"), true}, {QStringLiteral("remote/port"), 8080}});
  RecordingHooks hooks;
  EXPECT_EQ(load(ini, hooks).remoteQueueStatus, "Remote queue server configured for port 8080");
  IniStore stopped;
  EXPECT_EQ(load(stopped, hooks).remoteQueueStatus, "Remote queue server stopped");
}

TEST(OperatorSettingsLoad, TheSecurityFlagIsTheOnlyKeyTheLoadWrites) {
  IniStore ini({{QStringLiteral("profiles/items"), storedProfiles},
                {QStringLiteral("profiles/securityStoreInitialized"), true},
                {QStringLiteral("profiles/selectedId"), QStringLiteral("dj")},
                {QStringLiteral("shortcuts/toggleThemeEditor"), QStringLiteral("F5")}});
  RecordingHooks hooks;
  const LoadedOperatorSettings loaded = load(ini, hooks);
  EXPECT_EQ(loaded.records.profiles.size(), 1);
  EXPECT_EQ(loaded.records.profileSelection.selectedDJProfileId, "dj");
  EXPECT_EQ(loaded.records.hotkeys.value(QStringLiteral("toggleThemeEditor")), "Ctrl+Shift+T");
  // A legacy hash was moved, so the flag is written again though already true.
  auto fresh = ini.reread();
  EXPECT_TRUE(fresh->value(QStringLiteral("profiles/securityStoreInitialized")).toBool());
  EXPECT_EQ(fresh->value(QStringLiteral("shortcuts/toggleThemeEditor")).toString(), "F5");
  EXPECT_EQ(fresh->allKeys().size(), 4);

  IniStore initialized({{QStringLiteral("profiles/securityStoreInitialized"), true}});
  const QByteArray untouched = initialized.bytes();
  load(initialized, hooks);
  EXPECT_EQ(initialized.bytes(), untouched);

  IniStore first;
  load(first, hooks);
  EXPECT_TRUE(first.reread()->value(QStringLiteral("profiles/securityStoreInitialized")).toBool());
}

TEST(OperatorSettingsLoad, AnUnusableSecurityStoreOpensNoStoredProfile) {
  IniStore ini({{QStringLiteral("profiles/items"), storedProfiles},
                {QStringLiteral("profiles/selectedId"), QStringLiteral("dj")},
                {QStringLiteral("profiles/selectedVenueId"), QStringLiteral("venue")},
                {QStringLiteral("profiles/activeVenueName"), QStringLiteral("Bar")},
                {QStringLiteral("profile/name"), QStringLiteral("DJ Nova")}});
  RecordingHooks hooks(false);
  const LoadedOperatorSettings loaded = load(ini, hooks);
  EXPECT_FALSE(loaded.profileSecurityStoreUsable);
  EXPECT_TRUE(loaded.startupProfileSelectionRequired);
  EXPECT_TRUE(loaded.records.profiles.isEmpty());
  EXPECT_EQ(loaded.records.profileSelection.selectedDJProfileId, "default");
  EXPECT_EQ(loaded.records.profileSelection.selectedDJVenueId, "");
  EXPECT_EQ(loaded.records.profileSelection.activeDJVenueName, "");
  EXPECT_EQ(loaded.records.appearance.profileName, "Default");
  EXPECT_FALSE(ini.reread()->contains(QStringLiteral("profiles/securityStoreInitialized")));
}

}  // namespace
}  // namespace kolo::qtquick
