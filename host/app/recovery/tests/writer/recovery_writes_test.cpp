// What the writer puts on disk: the backup rotation, the files it refuses to
// touch, the single pending slot and the results it reports.
#include "recovery/recovery_file_write.h"
#include "recovery/recovery_writer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kolo::qtquick {
namespace {

QJsonObject snapshotNamed(const QString& name) {
  return QJsonObject{{"schemaVersion", 2},
                     {"sessionCustomName", name},
                     {"singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "Sam"}}}},
                     {"queue", QJsonArray{QJsonObject{{"songId", 1}, {"path", "/m/a.mp3"}, {"singerId", 1}}}},
                     {"history", QJsonArray{}},
                     {"current", QJsonObject{}}};
}

QByteArray bytesOf(const QJsonObject& document) { return QJsonDocument(document).toJson(QJsonDocument::Compact); }

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeRaw(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

struct Folder {
  QTemporaryDir dir;
  QString main = dir.filePath("event-recovery.json");
  QString backup = dir.filePath("event-recovery.backup.json");
};

KoloRecoveryWriter::Result save(KoloRecoveryWriter& writer, const QJsonObject& document) {
  EXPECT_NE(writer.submit([document] { return document; }, false), 0u);
  return writer.status();
}

TEST(RecoveryWrites, BackupHoldsThePreviousValidSnapshot) {
  Folder f;
  KoloRecoveryWriter writer(f.main, f.backup, {});
  const KoloRecoveryWriter::Result first = save(writer, snapshotNamed("one"));
  EXPECT_TRUE(first.ok) << first.message.toStdString();
  EXPECT_EQ(first.singerCount, 1);
  EXPECT_EQ(first.queueCount, 1);
  EXPECT_TRUE(first.message.isEmpty());
  EXPECT_EQ(readAll(f.backup), readAll(f.main)) << "the first save makes the backup";

  ASSERT_TRUE(save(writer, snapshotNamed("two")).ok);
  EXPECT_EQ(readAll(f.main), bytesOf(snapshotNamed("two")));
  EXPECT_EQ(readAll(f.backup), bytesOf(snapshotNamed("one")));
  EXPECT_EQ(QFile::permissions(f.main) & 0x0077, 0) << "only the owner reads a show";

  writeRaw(f.main, "{not json");
  ASSERT_TRUE(save(writer, snapshotNamed("three")).ok);
  EXPECT_EQ(readAll(f.main), bytesOf(snapshotNamed("three")));
  EXPECT_EQ(readAll(f.backup), bytesOf(snapshotNamed("one"))) << "a corrupt file is never backed up";

  QByteArray oversized = bytesOf(snapshotNamed("big"));
  oversized.append(QByteArray(kRecoverySnapshotByteLimit + 1 - oversized.size(), ' '));
  writeRaw(f.main, oversized);
  ASSERT_TRUE(save(writer, snapshotNamed("four")).ok);
  EXPECT_EQ(readAll(f.backup), bytesOf(snapshotNamed("one"))) << "32 MiB + 1 reads as unreadable";
}

TEST(RecoveryWrites, NewerSchemaAndInvalidSnapshotsWriteNothing) {
  Folder f;
  KoloRecoveryWriter writer(f.main, f.backup, {});
  QJsonObject newer = snapshotNamed("future");
  newer.insert("schemaVersion", 3);
  writeRaw(f.main, bytesOf(newer));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const KoloRecoveryWriter::Result refused = save(writer, snapshotNamed("now"));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.protectedSession);
    EXPECT_EQ(refused.message, "Saved event uses a newer recovery schema and is protected");
  }
  EXPECT_EQ(readAll(f.main), bytesOf(newer));
  EXPECT_FALSE(QFile::exists(f.backup));

  QFile::remove(f.main);
  QJsonObject invalid = snapshotNamed("bad");
  invalid.insert("singers", QJsonArray{QJsonObject{{"id", 0}, {"name", "Sam"}}});
  const KoloRecoveryWriter::Result rejected = save(writer, invalid);
  EXPECT_FALSE(rejected.ok);
  EXPECT_FALSE(rejected.protectedSession);
  EXPECT_EQ(rejected.message, "Event recovery snapshot did not validate");
  EXPECT_FALSE(save(writer, QJsonObject{}).ok) << "an empty build never validates";
  EXPECT_FALSE(QFile::exists(f.main));
}

TEST(RecoveryWrites, OnePendingSlotAndResultsInTicketOrder) {
  Folder f;
  std::mutex seenMutex;
  std::vector<uint64_t> seen;
  KoloRecoveryWriter writer(f.main, f.backup, [&](const KoloRecoveryWriter::Result& r) {
    std::lock_guard lock(seenMutex);
    seen.push_back(r.ticket);
  });
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::promise<void> started;
  const uint64_t first = writer.submit([&, gate] {
    started.set_value();
    gate.wait();
    return snapshotNamed("first");
  }, true);
  started.get_future().wait();
  const uint64_t dropped = writer.submit([] { return snapshotNamed("dropped"); }, false);
  const uint64_t last = writer.submit([] { return snapshotNamed("last"); }, false);
  EXPECT_LT(first, dropped);
  EXPECT_LT(dropped, last);
  release.set_value();
  const KoloRecoveryWriter::Result result = writer.status();
  EXPECT_EQ(result.ticket, last);
  EXPECT_FALSE(result.automatic);
  EXPECT_EQ(readAll(f.main), bytesOf(snapshotNamed("last")));
  std::lock_guard lock(seenMutex);
  EXPECT_EQ(seen, (std::vector<uint64_t>{first, last})) << "a replaced request never gets a result";
}

TEST(RecoveryWrites, DestructorWritesThePendingRequest) {
  Folder f;
  {
    KoloRecoveryWriter writer(f.main, f.backup, {});
    writer.submit([] { return snapshotNamed("closing"); }, true);
  }
  EXPECT_EQ(readAll(f.main), bytesOf(snapshotNamed("closing")));
}

TEST(RecoveryWrites, ThrowingBodiesAreReportedAndTheWorkerGoesOn) {
  Folder f;
  KoloRecoveryWriter writer(f.main, f.backup, [](const KoloRecoveryWriter::Result&) {
    throw std::runtime_error("callback");
  });
  writer.submit([]() -> QJsonObject { throw std::bad_alloc(); }, false);
  EXPECT_EQ(writer.status().message, "Recovery writer could not allocate or encode this snapshot");
  writer.submit([]() -> QJsonObject { throw 1; }, false);
  EXPECT_EQ(writer.status().message, "Recovery writer failed unexpectedly");
  EXPECT_TRUE(save(writer, snapshotNamed("after")).ok);
}

TEST(RecoveryWrites, LeftoverSaveFilesAreClearedByTheLockOwner) {
  Folder f;
  const QStringList leftovers{"event-recovery.json.Ab12Cd", "event-recovery.backup.json.zZ9yY8"};
  for (const QString& name : leftovers) writeRaw(f.dir.filePath(name), "half");
  writeRaw(f.dir.filePath("event-recovery.json.keepme1"), "not ours");
  KoloRecoveryWriter writer(f.main, f.backup, {});
  for (const QString& name : leftovers) EXPECT_FALSE(QFile::exists(f.dir.filePath(name))) << name.toStdString();
  EXPECT_TRUE(QFile::exists(f.dir.filePath("event-recovery.json.keepme1")));
  EXPECT_TRUE(QFile::exists(f.main + ".lock"));
}

// A file cut anywhere, as a crash without the atomic write would leave it, is
// never taken for a show.
TEST(RecoveryWrites, NoPrefixOfASavedFileIsAccepted) {
  const QByteArray whole = bytesOf(snapshotNamed("whole"));
  for (qsizetype length = 0; length < whole.size(); ++length) {
    const QJsonDocument parsed = QJsonDocument::fromJson(whole.left(length));
    EXPECT_FALSE(parsed.isObject() && validateRecoverySnapshot(parsed.object())) << length;
  }
  EXPECT_TRUE(validateRecoverySnapshot(QJsonDocument::fromJson(whole).object()));
}

// A full disk: the save fails and the last valid show stays in place.
TEST(RecoveryWrites, FullDiskKeepsTheLastValidFile) {
  QTemporaryDir dir;
  const QByteArray mountPoint = QFile::encodeName(dir.path());
  if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "needs root to mount a small tmpfs";
  }
  const std::unique_ptr<const char, void (*)(const char*)> unmount(mountPoint.constData(),
                                                                   [](const char* path) { ::umount(path); });
  {
    KoloRecoveryWriter writer(dir.filePath("event-recovery.json"), dir.filePath("event-recovery.backup.json"), {});
    ASSERT_TRUE(save(writer, snapshotNamed("small")).ok);
    QJsonObject big = snapshotNamed("big");
    big.insert("mediaFolder", QString(120000, 'm'));
    QJsonArray singers;
    for (int i = 1; i <= 9000; ++i) singers.append(QJsonObject{{"id", i}, {"name", QString(150, 'n')}});
    big.insert("singers", singers);
    const KoloRecoveryWriter::Result full = save(writer, big);
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(full.message.isEmpty());
    EXPECT_EQ(readAll(dir.filePath("event-recovery.json")), bytesOf(snapshotNamed("small")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no save file is left";
  }
}

TEST(RecoveryWrites, AtomicWriteMessages) {
  QTemporaryDir dir;
  QString message = "stale";
  EXPECT_FALSE(writeRecoveryFileAtomically(dir.filePath("a.json"), {}, &message));
  EXPECT_EQ(message, "snapshot is empty");
  EXPECT_FALSE(writeRecoveryFileAtomically(dir.filePath("a.json"), QByteArray(kRecoverySnapshotByteLimit + 1, 'x'), &message));
  EXPECT_EQ(message, "snapshot is too large");
  writeRaw(dir.filePath("file"), "x");
  EXPECT_FALSE(writeRecoveryFileAtomically(dir.filePath("file/a.json"), "{}", &message));
  EXPECT_EQ(message, "could not create recovery folder");
  EXPECT_TRUE(writeRecoveryFileAtomically(dir.filePath("deep/a.json"), "{}", &message));
  EXPECT_TRUE(message.isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
