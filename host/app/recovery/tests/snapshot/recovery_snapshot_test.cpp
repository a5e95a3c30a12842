// Building the recovery document from a core capture, and the rules that
// accept or refuse a document before it is written or trusted.
#include "recovery/recovery_snapshot.h"

#include "api/kolo_core.h"

#include "../../../../../kolo-core/tests/zip_metadata/zip_builder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kolo::qtquick {
namespace {

struct CoreFree {
  void operator()(kolo_core* core) const { kolo_core_destroy(core); }
};
using Core = std::unique_ptr<kolo_core, CoreFree>;

// A karaoke ZIP package on disk: the core reads its members when it is added.
QString karaokeZip(const QTemporaryDir& dir, const QString& name) {
  zip_test::Entry audio;
  audio.name = "Song.mp3";
  audio.data = "audio";
  zip_test::Entry graphics;
  graphics.name = "Song.cdg";
  graphics.data = "graphics";
  const std::string bytes = zip_test::build({audio, graphics}).bytes;
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return file.fileName();
}

QJsonObject sessionKeys() {
  return QJsonObject{{"schemaVersion", 2}, {"sessionName", "Friday"}, {"mediaFolder", "/media"},
                     {"currentArchive", QJsonObject{}}};
}

QJsonObject members(const QString& audio = "Song.mp3") {
  return QJsonObject{{"audio", QJsonObject{{"name", audio}, {"crc32", 1}, {"bytes", 5}}},
                     {"graphics", QJsonObject{{"name", "Song.cdg"}, {"crc32", 2}, {"bytes", 8}}}};
}

TEST(RecoverySnapshot, BuildsTheEventFromACapture) {
  QTemporaryDir dir;
  Core core(kolo_core_create());
  const int32_t zip = kolo_core_add_song(core.get(), karaokeZip(dir, "One.ZIP").toUtf8(), "One", "Ann", "zip");
  const int32_t plain = kolo_core_add_song(core.get(), "/media/Two.mp3", "Two", "Bo", "mp3");
  const int32_t sam = kolo_core_add_singer(core.get(), "Sam");
  const int32_t kim = kolo_core_add_singer(core.get(), "Kim");
  ASSERT_EQ(kolo_core_restore_history_entry(core.get(), plain, sam, "Sam", 1700000000.25), 1);
  const int32_t queued = kolo_core_enqueue_for_singer(core.get(), zip, kim);
  const uint32_t partner = static_cast<uint32_t>(sam);
  ASSERT_EQ(kolo_core_set_queue_entry_partners(core.get(), queued, &partner, 1), 1);
  const kolo_archive_member audio{"One.mp3", 7, 100};
  const kolo_archive_member graphics{"One.cdg", 8, 200};
  ASSERT_EQ(kolo_core_set_queue_entry_archive_identity(core.get(), queued, &audio, &graphics), 1);
  kolo_core_enqueue_for_singer(core.get(), plain, sam);

  EventInput input;
  input.eventSnapshot = captureEventSnapshot(core.get());
  input.sessionDocument = sessionKeys();
  input.singerStates = {{kim, "Away"}};
  input.singerEnteredAt = {{kim, 1700000000123}};
  input.entryQueuedAt = {{queued, 1700000000456}};
  const QJsonObject document = buildEventRecoveryDocument(input);

  EXPECT_EQ(document.value("sessionName"), "Friday");
  EXPECT_EQ(document.value("current").toObject(), QJsonObject()) << "no current performance";
  const QJsonArray singers = document.value("singers").toArray();
  ASSERT_EQ(singers.size(), 2);
  EXPECT_EQ(singers[0].toObject().value("state"), "Ready");
  EXPECT_EQ(singers[0].toObject().value("enteredAt").toDouble(), 0);
  EXPECT_EQ(singers[1].toObject().value("state"), "Away");
  EXPECT_EQ(singers[1].toObject().value("enteredAt").toDouble(), 1700000000123.0);

  const QJsonArray queue = document.value("queue").toArray();
  ASSERT_EQ(queue.size(), 2);
  const QJsonObject duet = queue[0].toObject();
  EXPECT_EQ(duet.value("queuedAt").toDouble(), 1700000000456.0);
  EXPECT_EQ(duet.value("partners").toArray(), (QJsonArray{QJsonObject{{"singerId", sam}, {"singer", "Sam"}}}));
  EXPECT_EQ(duet.value("archiveMembers").toObject().value("graphics").toObject().value("bytes").toDouble(), 200);
  const QJsonObject solo = queue[1].toObject();
  EXPECT_FALSE(solo.contains("partners"));
  EXPECT_FALSE(solo.contains("archiveMembers"));
  EXPECT_EQ(solo.value("queuedAt").toDouble(), 0);

  const QJsonObject played = document.value("history").toArray().at(0).toObject();
  EXPECT_FALSE(played.contains("queuedAt"));
  EXPECT_EQ(played.value("playedAt").toDouble(), 1700000000.25) << "seconds with a fraction";
  EXPECT_TRUE(validateRecoverySnapshot(document));

  EXPECT_EQ(buildEventRecoveryDocument(EventInput{}), QJsonObject()) << "no capture";
}

TEST(RecoverySnapshot, CurrentArchiveIdentityReplacesTheCurrentMembers) {
  QTemporaryDir dir;
  const QString path = karaokeZip(dir, "One.zip");
  Core core(kolo_core_create());
  const int32_t zip = kolo_core_add_song(core.get(), path.toUtf8(), "One", "Ann", "zip");
  const int32_t sam = kolo_core_add_singer(core.get(), "Sam");
  kolo_core_enqueue_for_singer(core.get(), zip, sam);
  ASSERT_EQ(kolo_core_advance_for_singer(core.get(), sam), 1);
  EventInput input;
  input.eventSnapshot = captureEventSnapshot(core.get());
  input.sessionDocument = sessionKeys();
  input.sessionDocument.insert("currentArchive", QJsonObject{{"path", path}, {"members", members()}});
  const QJsonObject document = buildEventRecoveryDocument(input);
  EXPECT_EQ(document.value("current").toObject().value("archiveMembers").toObject(), members());
  EXPECT_TRUE(validateRecoverySnapshot(document));
}

// A valid document with one singer, a duet in the queue, a history entry and
// a current entry from a ZIP package; each case changes one thing.
QJsonObject validDocument() {
  QJsonObject document = sessionKeys();
  document.insert("singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "Sam"}}, QJsonObject{{"id", 2}, {"name", "Kim"}}});
  document.insert("queue", QJsonArray{QJsonObject{{"songId", 3}, {"path", "/m/a.mp3"}, {"singerId", 1},
                                                  {"karaokeProvider", "SC"},
                                                  {"partners", QJsonArray{QJsonObject{{"singerId", 2}, {"singer", "Kim"}}}}}});
  document.insert("history", QJsonArray{QJsonObject{{"songId", 4}, {"path", "/m/b.mp3"}, {"singerId", 7}}});
  document.insert("current", QJsonObject{{"path", "/m/c.ZIP"}, {"singerId", 2}});
  document.insert("currentArchive", QJsonObject{{"path", "/m/c.ZIP"}, {"members", members()}});
  return document;
}

QJsonObject queueEntry(const QJsonObject& document) { return document.value("queue").toArray().at(0).toObject(); }

void setQueueEntry(QJsonObject& document, const QJsonObject& entry) {
  document.insert("queue", QJsonArray{entry});
}

void setQueueKey(QJsonObject& document, const QString& key, const QJsonValue& value) {
  QJsonObject entry = queueEntry(document);
  entry.insert(key, value);
  setQueueEntry(document, entry);
}

void setHistoryPartner(QJsonObject& document, int id) {
  QJsonObject entry = document.value("history").toArray().at(0).toObject();
  entry.insert("partners", QJsonArray{QJsonObject{{"singerId", id}, {"singer", "Guest"}}});
  document.insert("history", QJsonArray{entry});
}

QJsonArray partnerList(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(QJsonObject{{"singerId", i == 0 ? 2 : 0}, {"singer", "P"}});
  return list;
}

TEST(RecoverySnapshot, ValidationRules) {
  struct Case {
    const char* name;
    std::function<void(QJsonObject&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"as built", [](QJsonObject&) {}, true},
      {"schema 1", [](QJsonObject& d) { d.insert("schemaVersion", 1); }, true},
      {"schema 3", [](QJsonObject& d) { d.insert("schemaVersion", 3); }, false},
      {"schema missing", [](QJsonObject& d) { d.remove("schemaVersion"); }, false},
      {"media folder of 131073 bytes", [](QJsonObject& d) { d.insert("mediaFolder", QString(131073, 'm')); }, false},
      {"two singers share an id",
       [](QJsonObject& d) { d.insert("singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "A"}}, QJsonObject{{"id", 1}, {"name", "B"}}}); },
       false},
      {"singer id 0", [](QJsonObject& d) { d.insert("singers", QJsonArray{QJsonObject{{"id", 0}, {"name", "A"}}}); }, false},
      {"blank singer name", [](QJsonObject& d) { d.insert("singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "  "}}}); }, false},
      {"queued singer 0", [](QJsonObject& d) { setQueueKey(d, "singerId", 0); }, false},
      {"no path and no song", [](QJsonObject& d) { setQueueEntry(d, QJsonObject{{"singerId", 1}}); }, false},
      {"five partners", [](QJsonObject& d) { setQueueKey(d, "partners", partnerList(5)); }, false},
      {"partner repeats the singer",
       [](QJsonObject& d) { setQueueKey(d, "partners", QJsonArray{QJsonObject{{"singerId", 1}, {"singer", "Sam"}}}); }, false},
      {"queued partner not a singer",
       [](QJsonObject& d) { setQueueKey(d, "partners", QJsonArray{QJsonObject{{"singerId", 9}, {"singer", "X"}}}); }, false},
      {"partner id 1.5",
       [](QJsonObject& d) { setQueueKey(d, "partners", QJsonArray{QJsonObject{{"singerId", 1.5}, {"singer", "X"}}}); }, false},
      {"history partner 0", [](QJsonObject& d) { setHistoryPartner(d, 0); }, true},
      {"history partner unknown", [](QJsonObject& d) { setHistoryPartner(d, 42); }, true},
      {"history partner -1", [](QJsonObject& d) { setHistoryPartner(d, -1); }, false},
      {"provider empty", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", ""); }, true},
      {"provider two letters and a digit", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", "SC8"); }, true},
      {"provider trailing space", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", "SC "); }, true},
      {"provider four letters", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", "ABCD"); }, false},
      {"provider spaced", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", " SC "); }, false},
      {"provider hyphen", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", "S-C"); }, false},
      {"provider single space", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", " "); }, false},
      {"provider a number", [](QJsonObject& d) { setQueueKey(d, "karaokeProvider", 5); }, false},
      {"members on a plain path", [](QJsonObject& d) { setQueueKey(d, "archiveMembers", members()); }, false},
      {"members on a zip path",
       [](QJsonObject& d) {
         setQueueKey(d, "path", "/m/a.Zip");
         setQueueKey(d, "archiveMembers", members());
       },
       true},
      {"current archive empty", [](QJsonObject& d) { d.insert("currentArchive", QJsonObject{}); }, true},
      {"current archive not an object", [](QJsonObject& d) { d.insert("currentArchive", "x"); }, false},
      {"current archive path differs in case",
       [](QJsonObject& d) { d.insert("currentArchive", QJsonObject{{"path", "/m/c.zip"}, {"members", members()}}); }, false},
      {"current carries other members",
       [](QJsonObject& d) { d.insert("current", QJsonObject{{"path", "/m/c.ZIP"}, {"singerId", 2}, {"archiveMembers", members("x.mp3")}}); },
       false},
      {"current carries the same members",
       [](QJsonObject& d) { d.insert("current", QJsonObject{{"path", "/m/c.ZIP"}, {"singerId", 2}, {"archiveMembers", members()}}); },
       true},
  };
  for (const Case& c : cases) {
    QJsonObject document = validDocument();
    c.change(document);
    EXPECT_EQ(validateRecoverySnapshot(document), c.valid) << c.name;
  }
}

TEST(RecoverySnapshot, ArchiveMemberRules) {
  auto withAudio = [](const QString& key, const QJsonValue& value) {
    QJsonObject all = members();
    QJsonObject audio = all.value("audio").toObject();
    if (value.isUndefined()) {
      audio.remove(key);
    } else {
      audio.insert(key, value);
    }
    all.insert("audio", audio);
    return QJsonValue(all);
  };
  QJsonObject third = members();
  third.insert("extra", 1);
  const struct {
    const char* name;
    QJsonValue value;
    bool valid;
  } cases[] = {
      {"both members", members(), true},
      {"not an object", QJsonValue("x"), false},
      {"third top-level key", third, false},
      {"graphics missing", QJsonObject{{"audio", members().value("audio")}}, false},
      {"fourth member key", withAudio("extra", 1), false},
      {"crc32 at the top", withAudio("crc32", 4294967295.0), true},
      {"crc32 too large", withAudio("crc32", 4294967296.0), false},
      {"bytes at the top", withAudio("bytes", 536870912), true},
      {"bytes too large", withAudio("bytes", 536870913), false},
      {"bytes fractional", withAudio("bytes", 1.5), false},
      {"crc32 as text", withAudio("crc32", "1"), false},
      {"empty name", withAudio("name", ""), false},
      {"name of 1025 bytes", withAudio("name", QString(1025, 'n')), false},
      {"name with NUL", withAudio("name", QString("a") + QChar(0) + "b"), false},
      {"same names", withAudio("name", "Song.cdg"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(validateArchiveMembers(c.value), c.valid) << c.name;
}

TEST(RecoverySnapshot, CountLimitsRefuseBeforeTheCore) {
  QJsonObject document = validDocument();
  QJsonArray singers;
  for (int i = 1; i <= 10001; ++i) singers.append(QJsonObject{{"id", i}, {"name", "S"}});
  document.insert("singers", singers);
  EXPECT_FALSE(validateRecoverySnapshot(document));
  singers.removeLast();
  document.insert("singers", singers);
  EXPECT_TRUE(validateRecoverySnapshot(document));
}

}  // namespace
}  // namespace kolo::qtquick
