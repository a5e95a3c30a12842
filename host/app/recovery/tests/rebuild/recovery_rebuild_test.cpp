// Rebuilding a saved event on a fresh core: an exact copy, or one sentence.
#include "recovery/recovery_rebuild.h"
#include "recovery/recovery_snapshot.h"

#include "api/kolo_core.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kolo::qtquick {
namespace {

const std::atomic<bool> kRunning{false};

// The library the saved song index would bring back.
struct Library {
  QStringList paths{"/kolo-lib/a/One.mp3", "/kolo-lib/b/Two.mp3", "/kolo-lib/c/Three.mp3"};
  QStringList providers{"", "", ""};
  RecoveryLibraryLoader loader() const {
    return [this](kolo_core* core, const QString&) {
      for (int i = 0; i < paths.size(); ++i) {
        kolo_core_add_song_with_provider(core, paths[i].toUtf8(), QStringLiteral("Song %1").arg(i).toUtf8(), "Artist",
                                         "mp3", providers[i].isEmpty() ? nullptr : providers[i].toUtf8().constData());
      }
      return true;
    };
  }
};

QJsonObject entry(const QString& path, int singerId) {
  return QJsonObject{{"path", path}, {"title", "T"}, {"artist", "A"}, {"singerId", singerId}};
}

QJsonObject savedEvent(const QString& mediaFolder) {
  QJsonObject duet = entry("/kolo-lib/b/Two.mp3", 1);
  duet.insert("partners", QJsonArray{QJsonObject{{"singerId", 2}, {"singer", "Kim"}}});
  QJsonObject played = entry("/gone/Old.mp3", 7);
  played.insert("singer", "Left early");
  played.insert("playedAt", 1700000000.5);
  played.insert("partners", QJsonArray{QJsonObject{{"singerId", 1}, {"singer", "Sam"}}});
  return QJsonObject{{"schemaVersion", 2},
                     {"mediaFolder", mediaFolder},
                     {"musicVolume", 0.5},
                     {"singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "Sam"}, {"state", "Away"}, {"enteredAt", 1700000000000.0}},
                                            QJsonObject{{"id", 2}, {"name", " Kim "}, {"state", "away"}, {"enteredAt", 4e15}},
                                            QJsonObject{{"id", 0}, {"name", "Nobody"}},
                                            QJsonObject{{"id", 3}, {"name", "  "}}}},
                     {"queue", QJsonArray{entry("/kolo-lib/a/One.mp3", 2), duet}},
                     {"current", entry("/kolo-lib/c/Three.mp3", 1)},
                     {"history", QJsonArray{played}}};
}

TEST(RecoveryRebuild, RebuildsTheSavedEventExactly) {
  QTemporaryDir media;
  Library library;
  RecoveryRestoreWorkspace workspace;
  const QVariantMap result =
      applyRecoveryDocument(savedEvent(media.path()), workspace, library.loader(), {"/missing", media.path()}, kRunning);
  ASSERT_EQ(result.value("error").toString(), "");
  EXPECT_EQ(result.value("mediaFolder").toString(), media.path());
  EXPECT_EQ(workspace.singerIdMap.size(), 2) << "blank names and ids below 1 are skipped";
  EXPECT_EQ(workspace.queuedCount, 2);
  EXPECT_EQ(workspace.historyCount, 1);
  const int sam = workspace.singerIdMap.value(1);
  const int kim = workspace.singerIdMap.value(2);
  EXPECT_EQ(workspace.singerStates.value(sam), "Away");
  EXPECT_EQ(workspace.singerStates.value(kim), "Ready") << "states are case-sensitive";
  EXPECT_EQ(workspace.enteredAt.value(sam), 1700000000000);
  EXPECT_FALSE(workspace.enteredAt.contains(kim)) << "a time in the future is dropped";

  EventInput input;
  input.eventSnapshot = captureEventSnapshot(workspace.core.get());
  input.sessionDocument = QJsonObject{{"schemaVersion", 2}};
  const QJsonObject rebuilt = buildEventRecoveryDocument(input);
  const QJsonArray queue = rebuilt.value("queue").toArray();
  ASSERT_EQ(queue.size(), 2);
  EXPECT_EQ(queue[1].toObject().value("partners").toArray().at(0).toObject().value("singer"), "Kim");
  EXPECT_EQ(rebuilt.value("current").toObject().value("path").toString(), "/kolo-lib/c/Three.mp3");
  const QJsonObject played = rebuilt.value("history").toArray().at(0).toObject();
  EXPECT_EQ(played.value("singerId").toInt(), 0) << "an unknown singer is kept by name";
  EXPECT_EQ(played.value("singer"), "Left early");
  EXPECT_EQ(played.value("playedAt").toDouble(), 1700000000.5);
  EXPECT_EQ(rebuilt.value("singers").toArray().at(1).toObject().value("name"), "Kim");
}

TEST(RecoveryRebuild, MovedLibraryResolvesByFileName) {
  Library library;
  library.paths = {"/new/x/one.MP3", "/new/y/Two.mp3", "/new/z/TWO.mp3"};
  library.providers = {"", "", "SC"};
  QJsonObject document = savedEvent("");
  QJsonObject branded = entry("/old/Two.mp3", 1);
  branded.insert("karaokeProvider", "sc");
  document.insert("queue", QJsonArray{entry("/old/One.mp3", 1), entry("/old/two.mp3", 1), branded});
  document.remove("current");
  document.insert("history", QJsonArray{});
  RecoveryRestoreWorkspace moved;
  document.insert("mediaFolder", "/somewhere");
  QTemporaryDir media;
  ASSERT_EQ(applyRecoveryDocument(document, moved, library.loader(), {media.path()}, kRunning).value("error").toString(),
            "");
  EXPECT_STREQ(kolo_core_queue_entry_path(moved.core.get(), 0), "/new/x/one.MP3");
  EXPECT_STREQ(kolo_core_queue_entry_path(moved.core.get(), 1), "/new/y/Two.mp3") << "the first in table order";
  EXPECT_STREQ(kolo_core_queue_entry_path(moved.core.get(), 2), "/new/z/TWO.mp3") << "the provider must match";
}

TEST(RecoveryRebuild, StopsAtTheFirstThingItCannotRestore) {
  QTemporaryDir media;
  QTemporaryDir outside;
  const QString onDisk = outside.filePath("Extra.mp3");
  QFile file(onDisk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not really audio");
  file.close();
  auto withQueue = [&](const QJsonObject& queued) {
    QJsonObject document = savedEvent(media.path());
    document.insert("queue", QJsonArray{queued});
    return document;
  };
  auto withMembers = [&](const QJsonValue& members) {
    QJsonObject queued = entry("/kolo-lib/a/One.mp3", 1);
    queued.insert("archiveMembers", members);
    return withQueue(queued);
  };
  auto withHistoryPartners = [&](int count) {
    QJsonObject document = savedEvent(media.path());
    QJsonObject played = entry("/gone/Old.mp3", 1);
    QJsonArray partners;
    for (int i = 0; i < count; ++i) partners.append(QJsonObject{{"singerId", 0}, {"singer", "Guest"}});
    played.insert("partners", partners);
    document.insert("history", QJsonArray{played});
    return document;
  };
  QJsonObject missingFolder = savedEvent("/was/here");
  QJsonObject noHistoryPath = savedEvent(media.path());
  noHistoryPath.insert("history", QJsonArray{QJsonObject{{"singerId", 1}}});
  QJsonObject lostCurrent = savedEvent(media.path());
  lostCurrent.insert("current", entry("/gone/Now.mp3", 1));
  const struct {
    const char* name;
    QJsonObject document;
    QStringList candidates;
    QString error;
  } cases[] = {
      {"folder gone", missingFolder, {"/nowhere"}, "Saved session protected: reconnect the media folder before restoring"},
      {"song gone", withQueue(entry("/gone/Lost.mp3", 1)), {media.path()},
       "Saved session protected: queued media could not be restored exactly"},
      {"singer unknown", withQueue(entry("/kolo-lib/a/One.mp3", 9)), {media.path()},
       "Saved session protected: queued media could not be restored exactly"},
      {"song outside the library joins it", withQueue(entry(onDisk, 1)), {media.path()}, ""},
      {"members missing", withMembers(QJsonValue::Undefined), {media.path()}, ""},
      {"members null", withMembers(QJsonValue::Null), {media.path()}, "Could not restore queued archive identity"},
      {"current gone", lostCurrent, {media.path()}, "Saved session protected: loaded media could not be restored exactly"},
      {"history without a path", noHistoryPath, {media.path()},
       "Saved session protected: history could not be restored exactly"},
      {"four history partners", withHistoryPartners(4), {media.path()}, ""},
      {"five history partners", withHistoryPartners(5), {media.path()}, "Could not restore performance history partners"},
  };
  Library library;
  for (const auto& c : cases) {
    RecoveryRestoreWorkspace workspace;
    EXPECT_EQ(applyRecoveryDocument(c.document, workspace, library.loader(), c.candidates, kRunning)
                  .value("error")
                  .toString(),
              c.error)
        << c.name;
  }
  RecoveryRestoreWorkspace empty;
  EXPECT_EQ(applyRecoveryDocument(savedEvent(media.path()), empty, [](kolo_core*, const QString&) { return false; },
                                  {media.path()}, kRunning)
                .value("error"),
            "Saved session protected: media library could not be loaded");
  const std::atomic<bool> quitting{true};
  RecoveryRestoreWorkspace cancelled;
  EXPECT_EQ(applyRecoveryDocument(savedEvent(media.path()), cancelled, library.loader(), {media.path()}, quitting)
                .value("error"),
            "Session restore cancelled");
}

}  // namespace
}  // namespace kolo::qtquick
