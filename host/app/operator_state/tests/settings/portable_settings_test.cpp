// The operator state's portable settings document: written at start,
// reloaded after a hand edit, never reloaded because of its own write.
#include "operator_state/operator_state.h"
#include "settings_fixture.h"
#include "settings_test_access.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace kolo::qtquick {
namespace {

// A hand edit a few seconds after the program's own write.
void editByHand(const QString& path, const QByteArray& bytes) {
  const QDateTime before = QFileInfo(path).lastModified();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
  ASSERT_TRUE(file.setFileTime(before.addSecs(5), QFileDevice::FileModificationTime));
}

template <class Condition>
bool waitFor(Condition done) {
  for (int round = 0; round < 500 && !done(); ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return done();
}

TEST_F(SettingsTest, StartWritesTheDocumentAndAHandEditIsReloaded) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  ASSERT_TRUE(QFileInfo::exists(portablePath()));
  access.reloadPortableSettings();
  EXPECT_NE(state.status(), QStringLiteral("Portable settings reloaded"));

  editByHand(portablePath(), R"({"version":1,"mine":{"kept":true}})");
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("Portable settings reloaded"));
  access.setStatus(QStringLiteral("idle"));
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("idle"));

  ASSERT_TRUE(access.savePortableSettings(true));
  EXPECT_EQ(QJsonDocument::fromJson(readAll(portablePath())).object().value("mine").toObject().value("kept"), true);
}

TEST_F(SettingsTest, AHandEditReachesTheSettingsStoreWithinOnePoll) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  QJsonObject document = QJsonDocument::fromJson(readAll(portablePath())).object();
  document.insert(QStringLiteral("search"), QJsonObject{{QStringLiteral("commonFilenameWords"), 3000}});
  document.insert(QStringLiteral("statistics"), QJsonObject{{QStringLiteral("snapshotLimit"), "many"}});
  editByHand(portablePath(), QJsonDocument(document).toJson());
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("Portable settings reloaded"));
  EXPECT_EQ(state.commonSearchCacheWordLimit(), 3000);
  EXPECT_EQ(state.statisticsSnapshotLimit(), 500);
  EXPECT_EQ(storedValue(QStringLiteral("library/commonSearchCacheWordLimit")).toInt(), 3000);
}

TEST_F(SettingsTest, AFolderChangedByHandAsksForARebuildInsteadOfStartingOne) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  QJsonObject document = QJsonDocument::fromJson(readAll(portablePath())).object();
  document.insert(QStringLiteral("media"), QJsonObject{{QStringLiteral("folder"), root_.filePath("songs")}});
  editByHand(portablePath(), QJsonDocument(document).toJson());
  access.reloadPortableSettings();
  EXPECT_EQ(state.mediaFolder(), root_.filePath("songs"));
  EXPECT_EQ(access.indexStatusText(), QStringLiteral("Folders changed. Choose Rebuild Library to update the saved cache."));
  EXPECT_EQ(storedValue(QStringLiteral("library/mediaFolder")).toString(), root_.filePath("songs"));
}

TEST_F(SettingsTest, ADocumentPresentAtStartIsAppliedAndStored) {
  writeAll(portablePath(), R"({"application":{"fontSize":20},"remote":{"enabled":true,"port":9090},
      "playback":{"jogSeconds":12,"masterVolumeAtStartup":0.3},"appearance":{"theme":"dark"},
      "filler":{"playlistsByPlatform":{"linux":{"Default":["/m/a.mp3","/m/b.mp3"]}},"currentIndex":0}})");
  KoloQtQuickOperatorState state;
  EXPECT_EQ(state.applicationFontSize(), 20);
  EXPECT_EQ(state.jogSeconds(), 12);
  EXPECT_EQ(state.appearanceMode(), QStringLiteral("dark"));
  EXPECT_DOUBLE_EQ(state.musicVolume(), 0.3);
  EXPECT_EQ(state.fillerDeckAIndex(), 0);
  EXPECT_EQ(state.fillerDeckBIndex(), 1);
  EXPECT_EQ(storedValue(QStringLiteral("filler/tracks")).toStringList(), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
  EXPECT_EQ(state.remoteQueuePort(), 9090);
  EXPECT_EQ(storedValue(QStringLiteral("application/fontSize")).toInt(), 20);
  EXPECT_EQ(storedValue(QStringLiteral("remote/port")).toInt(), 9090);
}

TEST_F(SettingsTest, APollBeforeAQueuedSaveCompletesDoesNotReloadTheOwnFile) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  // Start-up tasks hold the lane until their completions have run.
  ASSERT_TRUE(waitFor([&] { return access.outstandingTasks() == 0; }));
  // A file that differs from what the save writes, so the save must write.
  editByHand(portablePath(), R"({"version":2})");
  access.reloadPortableSettings();
  const qint64 before = access.portableWrittenMs();
  access.setStatus(QStringLiteral("idle"));
  ASSERT_TRUE(access.savePortableSettings(false));
  // Wait for the write itself without letting its completion run.
  for (int round = 0; round < 500 && access.portableWrittenMs() == before; ++round) QThread::msleep(10);
  ASSERT_NE(access.portableWrittenMs(), before);
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("idle"));
}

TEST_F(SettingsTest, AnUnusableDocumentIsReportedOnceAndKeptWhenReplaced) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  editByHand(portablePath(), "[1,2,3]");
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("Portable settings could not be reloaded"));
  access.setStatus(QStringLiteral("idle"));
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("idle"));

  ASSERT_TRUE(access.savePortableSettings(true));
  const QStringList kept = QDir(QFileInfo(portablePath()).absolutePath())
                               .entryList({QStringLiteral("kolo.json.invalid-*")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(readAll(QFileInfo(portablePath()).absoluteDir().filePath(kept.first())), QByteArray("[1,2,3]"));
  EXPECT_TRUE(QJsonDocument::fromJson(readAll(portablePath())).isObject());
}

TEST_F(SettingsTest, AHandEditedTypoSurvivesTheStart) {
  writeAll(portablePath(), R"({"version":1,"handAdded":true,})");
  KoloQtQuickOperatorState state;
  const QStringList kept = QDir(QFileInfo(portablePath()).absolutePath())
                               .entryList({QStringLiteral("kolo.json.invalid-*")}, QDir::Files);
  EXPECT_EQ(kept.size(), 1);
  EXPECT_TRUE(QJsonDocument::fromJson(readAll(portablePath())).isObject());
}

TEST_F(SettingsTest, ADeletedDocumentIsWrittenAgainByTheNextTick) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  ASSERT_TRUE(QFile::remove(portablePath()));
  access.reloadPortableSettings();
  EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(portablePath()); }));
}

const QString kChoiceA = QString(64, 'a');
const QString kChoiceB = QString(64, 'b');
const QJsonObject kChoice{{"kind", "plain"}, {"language", "eng"}, {"description", ""}};

QJsonObject documentAt(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

TEST_F(SettingsTest, ARemovedLyricChoiceAndADeletedPlaylistStayDeletedAfterARestart) {
  writeAll(portablePath(), QJsonDocument(QJsonObject{
                               {"lyricSelections", QJsonObject{{kChoiceA, kChoice}, {kChoiceB, kChoice}}},
                               {"filler", QJsonObject{{"playlistsByPlatform",
                                                       QJsonObject{{"linux", QJsonObject{{"Default", QJsonArray{"/m/a.mp3"}},
                                                                                         {"Extra", QJsonArray{"/m/b.mp3"}}}},
                                                                   {"windows", QJsonObject{{"W", QJsonArray{"C:/m/c.mp3"}}}}}}}}})
                               .toJson());
  {
    KoloQtQuickOperatorState state;
    OperatorStateTestAccess access(state);
    ASSERT_TRUE(QSettings().contains("lyrics/records/" + kChoiceA));
    ASSERT_TRUE(state.fillerPlaylistNames().contains("Extra"));
    ASSERT_TRUE(access.storeLyricChoiceAndSave("lyrics/records/" + kChoiceA, std::nullopt));
    EXPECT_EQ(documentAt(portablePath()).value("lyricSelections").toObject().keys(), QStringList{kChoiceB});
    state.selectFillerPlaylist("Extra");
    state.deleteFillerPlaylist();
    ASSERT_TRUE(access.savePortableSettings(true));
    const QJsonObject saved = documentAt(portablePath());
    EXPECT_EQ(saved.value("lyricSelections").toObject().keys(), QStringList{kChoiceB});
    const QJsonObject platforms = saved.value("filler").toObject().value("playlistsByPlatform").toObject();
    EXPECT_FALSE(platforms.value("linux").toObject().contains("Extra"));
    EXPECT_TRUE(platforms.value("windows").toObject().contains("W"));
  }
  KoloQtQuickOperatorState restarted;
  EXPECT_FALSE(QSettings().contains("lyrics/records/" + kChoiceA));
  EXPECT_TRUE(QSettings().contains("lyrics/records/" + kChoiceB));
  EXPECT_FALSE(restarted.fillerPlaylistNames().contains("Extra"));
}

TEST_F(SettingsTest, RecordingFoldersFollowThisPlatformAndKeepTheOthers) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  QJsonObject document = documentAt(portablePath());
  const QString folder = root_.filePath("takes");
  document.insert("recording", QJsonObject{{"destinationFoldersByPlatform",
                                            QJsonObject{{"linux", folder}, {"windows", "D:\\Takes"}}},
                                           {"splitTracks", false}});
  editByHand(portablePath(), QJsonDocument(document).toJson());
  access.reloadPortableSettings();
  EXPECT_EQ(state.recordingDestinationFolder(), folder);
  EXPECT_FALSE(state.recordingSplitTracks());
  EXPECT_EQ(storedValue("recording/splitTracks").toBool(), false);

  ASSERT_TRUE(access.savePortableSettings(true));
  const QJsonObject byPlatform =
      documentAt(portablePath()).value("recording").toObject().value("destinationFoldersByPlatform").toObject();
  EXPECT_EQ(byPlatform, (QJsonObject{{"linux", folder}, {"windows", "D:\\Takes"}}));

  // A relative or foreign path keeps the folder in use.
  for (const QString& bad : {QStringLiteral("takes"), QStringLiteral("D:\\Takes"), QStringLiteral("file:///tmp")}) {
    document.insert("recording", QJsonObject{{"destinationFoldersByPlatform", QJsonObject{{"linux", bad}}}});
    editByHand(portablePath(), QJsonDocument(document).toJson());
    access.reloadPortableSettings();
    EXPECT_EQ(state.recordingDestinationFolder(), folder) << bad.toStdString();
  }
}

TEST_F(SettingsTest, RefusedLyricSelectionsKeepTheChoicesAndTheRestStillApplies) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  QSettings().setValue("lyrics/records/" + kChoiceA, QJsonDocument(kChoice).toJson(QJsonDocument::Compact));
  QJsonObject tooMany;
  for (int i = 0; i < 5000; ++i) tooMany.insert(QStringLiteral("%1").arg(i, 64, 16, QLatin1Char('0')), kChoice);
  QJsonObject document = documentAt(portablePath());
  document.insert("lyricSelections", tooMany);
  document.insert("playback", QJsonObject{{"jogSeconds", 17}});
  editByHand(portablePath(), QJsonDocument(document).toJson());
  access.reloadPortableSettings();
  EXPECT_EQ(state.jogSeconds(), 17);
  QSettings store;
  store.beginGroup("lyrics/records");
  EXPECT_EQ(store.childKeys(), QStringList{kChoiceA});
}

TEST_F(SettingsTest, ASaveTooLargeToWriteLeavesQueuedSavesAlone) {
  writeAll(portablePath(), R"({"version":1})");
  // 4096 choices with long descriptions make a document over 1 MiB.
  QSettings store;
  const QJsonObject large{{"kind", "plain"}, {"language", "eng"}, {"description", QString(400, 'x')}};
  for (int i = 0; i < 4096; ++i)
    store.setValue(QStringLiteral("lyrics/records/%1").arg(i, 64, 16, QLatin1Char('0')),
                   QJsonDocument(large).toJson(QJsonDocument::Compact));
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  const uint64_t before = access.portableSaveGeneration();
  const QByteArray file = readAll(portablePath());
  EXPECT_FALSE(access.savePortableSettings(true));
  EXPECT_FALSE(access.savePortableSettings(false));
  EXPECT_EQ(access.portableSaveGeneration(), before);
  EXPECT_EQ(readAll(portablePath()), file);
}

TEST_F(SettingsTest, SectionsOfTheWrongTypeChangeNothing) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  FillerSettings& filler = access.settings().filler;
  filler.fillerTracks = {QStringLiteral("/m/a.mp3")};
  filler.fillerPlaylists.insert(filler.fillerPlaylistName, filler.fillerTracks);
  const int jog = state.jogSeconds();
  const QString folder = state.mediaFolder();
  const bool split = state.recordingSplitTracks();
  QJsonObject document;
  for (const char* key : {"media", "application", "interface", "appearance", "playback", "search", "audio",
                          "diagnostics", "recording", "remote", "audience", "filler", "statistics"})
    document.insert(key, QJsonArray{1e308, -0.0, 13.5});
  document.insert("lyricSelections", "none");
  editByHand(portablePath(), QJsonDocument(document).toJson());
  access.reloadPortableSettings();
  EXPECT_EQ(state.status(), QStringLiteral("Portable settings reloaded"));
  EXPECT_EQ(state.jogSeconds(), jog);
  EXPECT_EQ(state.mediaFolder(), folder);
  EXPECT_EQ(state.recordingSplitTracks(), split);
  EXPECT_EQ(access.settings().filler.fillerTracks, QStringList{QStringLiteral("/m/a.mp3")});
}

}  // namespace
}  // namespace kolo::qtquick
