// Freezing the saved session into archives, pruning them, and listing the
// session records found beside the recovery files.
#include "recovery/recovery_archives.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/time.h>

namespace kolo::qtquick {
namespace {

QByteArray snapshotWith(const QStringList& singers, const QString& profileId = {}) {
  QJsonArray list;
  for (int i = 0; i < singers.size(); ++i) list.append(QJsonObject{{"id", i + 1}, {"name", singers[i]}});
  return QJsonDocument(QJsonObject{{"schemaVersion", 2},
                                   {"profileId", profileId},
                                   {"singers", list},
                                   {"queue", QJsonArray{}},
                                   {"history", QJsonArray{}},
                                   {"current", QJsonObject{}}})
      .toJson(QJsonDocument::Compact);
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setAge(const QString& path, qint64 secondsAgo) {
  const qint64 when = QDateTime::currentSecsSinceEpoch() - secondsAgo;
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

struct Root {
  QTemporaryDir dir;
  EventRecoveryFiles files = eventRecoveryFiles(dir.path());
  QStringList archives() const {
    return QDir(files.archivesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  }
};

TEST(RecoveryArchives, ArchiveHoldsExactCopiesAndAManifest) {
  for (const bool withBackup : {false, true}) {
    Root root;
    writeFile(root.files.recoveryFile, snapshotWith({"Sam"}));
    if (withBackup) writeFile(root.files.backupFile, snapshotWith({"Old"}));
    QString name;
    ASSERT_TRUE(writeRecoveryArchive(root.files, 50, kRecoveryArchiveMaxBytes, &name));
    const QDir archive(QDir(root.files.archivesFolder).filePath(name));
    EXPECT_EQ(readFile(archive.filePath("event-recovery.json")), snapshotWith({"Sam"}));
    const QJsonObject manifest = QJsonDocument::fromJson(readFile(archive.filePath("manifest.json"))).object();
    EXPECT_EQ(manifest.value("archiveFormat"), "kolo.recovery-session");
    const QJsonArray expectedFiles = withBackup ? QJsonArray{"event-recovery.json", "event-recovery.backup.json"}
                                                : QJsonArray{"event-recovery.json"};
    EXPECT_EQ(manifest.value("files").toArray(), expectedFiles);
    const QDateTime archivedAt = QDateTime::fromString(manifest.value("archivedAt").toString(), Qt::ISODateWithMs);
    EXPECT_TRUE(manifest.value("archivedAt").toString().endsWith('Z'));
    EXPECT_EQ(name.section('-', 1, 1).toLongLong(), archivedAt.toMSecsSinceEpoch());
    EXPECT_EQ(name.section('-', 2).size(), 36);
    const QDate today = QDate::currentDate();
    const QString copy = QDir(root.files.historyFolder)
                             .filePath(QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0')).arg(name));
    EXPECT_EQ(readFile(QDir(copy).filePath("event-recovery.json")), snapshotWith({"Sam"}));
    EXPECT_EQ(root.archives(), QStringList{name}) << "no staging folder is left";
  }
}

TEST(RecoveryArchives, NothingToArchiveLeavesNothing) {
  Root root;
  EXPECT_FALSE(writeRecoveryArchive(root.files, 50, kRecoveryArchiveMaxBytes));
  writeFile(root.files.backupFile, snapshotWith({"Sam"}));
  EXPECT_FALSE(writeRecoveryArchive(root.files, 50, kRecoveryArchiveMaxBytes)) << "a backup alone is not a show";
  writeFile(root.files.recoveryFile, {});
  QString name;
  EXPECT_FALSE(writeRecoveryArchive(root.files, 50, kRecoveryArchiveMaxBytes, &name)) << "empty content";
  EXPECT_FALSE(name.isEmpty()) << "the name is handed back once chosen";
  EXPECT_TRUE(root.archives().isEmpty());
}

TEST(RecoveryArchives, PruningKeepsTheNewestWithinBothLimits) {
  Root root;
  for (int i = 0; i < 50; ++i) {
    const QString folder = QDir(root.files.archivesFolder).filePath(QStringLiteral("recovery-%1").arg(i));
    writeFile(QDir(folder).filePath("event-recovery.json"), QByteArray(100, 'x'));
    setAge(folder, 1000 - i);  // recovery-0 is the oldest
  }
  const QString pending = QDir(root.files.archivesFolder).filePath(".pending-left-by-a-crash");
  writeFile(QDir(pending).filePath("event-recovery.json"), QByteArray(100, 'x'));
  setAge(pending, 5000);
  writeFile(root.files.recoveryFile, snapshotWith({"Sam"}));
  ASSERT_TRUE(writeRecoveryArchive(root.files, 50, kRecoveryArchiveMaxBytes));
  QStringList left = root.archives();
  EXPECT_EQ(left.size(), 51);
  EXPECT_FALSE(left.contains("recovery-0"));
  EXPECT_TRUE(left.contains(".pending-left-by-a-crash")) << "staging folders are never pruned";

  pruneRecoveryArchives(root.files.archivesFolder, 50, 250);
  left = root.archives();
  EXPECT_TRUE(left.contains(".pending-left-by-a-crash"));
  EXPECT_LE(left.size(), 3) << "at most two folders fit in 250 bytes";
  qint64 total = 0;
  for (const QString& name : left) {
    if (name.startsWith("recovery-")) total += totalFileBytes(QDir(root.files.archivesFolder).filePath(name));
  }
  EXPECT_LE(total, 250);
}

TEST(RecoveryArchives, ScanListsEachRecordOnce) {
  Root root;
  const QString month = QDir(root.files.historyFolder).filePath("2026/03");
  writeFile(QDir(month).filePath("recovery-1-a/event-recovery.json"), snapshotWith({"A", "B", "C", "D", "E"}));
  writeFile(QDir(month).filePath(".pending-x/event-recovery.json"), snapshotWith({"Hidden"}));
  writeFile(QDir(root.files.archivesFolder).filePath("recovery-1-a/event-recovery.json"), snapshotWith({"A"}));
  writeFile(QDir(root.files.archivesFolder).filePath("recovery-2-b/manifest.json"), "{}");
  writeFile(QDir(root.files.archivesFolder).filePath("recovery-3-c/event-recovery.json"), "{bad");
  writeFile(QDir(root.files.archivesFolder).filePath("recovery-4-d/event-recovery.json"), snapshotWith({}));
  writeFile(QDir(root.files.archivesFolder).filePath(".pending-y/event-recovery.json"), snapshotWith({"Hidden"}));

  const QVariantMap scan = recoveryArchiveRowsJson(root.files);
  const QVariantList rows = scan.value("rows").toList();
  const QStringList paths = scan.value("paths").toStringList();
  ASSERT_EQ(rows.size(), 4);
  ASSERT_EQ(paths.size(), 4);
  QHash<QString, QVariantMap> byName;
  for (const QVariant& row : rows) byName.insert(row.toMap().value("name").toString(), row.toMap());
  const QVariantMap first = rows.at(0).toMap();
  EXPECT_EQ(first.value("name"), "recovery-1-a");
  EXPECT_EQ(first.value("source"), "Session History");
  EXPECT_EQ(first.value("preview"), "A, B, C");
  EXPECT_EQ(first.value("singers"), 5);
  EXPECT_EQ(first.value("profileId"), "default");
  EXPECT_EQ(first.value("profileName"), "Default");
  EXPECT_EQ(first.value("searchIndex"), "A B C D E   ");
  EXPECT_EQ(paths.at(0), QDir(month).filePath("recovery-1-a"));
  EXPECT_EQ(byName.value("recovery-2-b").value("preview"), "Could not open this session record");
  EXPECT_EQ(byName.value("recovery-2-b").value("source"), "Legacy recovery archive");
  EXPECT_EQ(byName.value("recovery-3-c").value("preview"), "This session record did not validate");
  EXPECT_FALSE(byName.value("recovery-3-c").value("valid").toBool());
  EXPECT_EQ(byName.value("recovery-4-d").value("preview"), "No singer names recorded");
  EXPECT_TRUE(byName.value("recovery-4-d").value("valid").toBool());
}

TEST(RecoveryArchives, WhetherTheFilesHoldAShowWorthKeeping) {
  const struct {
    const char* name;
    QByteArray main;
    QByteArray backup;
    bool holds;
  } cases[] = {
      {"no files", {}, {}, false},
      {"an empty show", snapshotWith({}), {}, false},
      {"singers", snapshotWith({"Sam"}), {}, true},
      {"unreadable main", "{half", {}, true},
      {"only the backup has a show", snapshotWith({}), snapshotWith({"Sam"}), true},
  };
  for (const auto& c : cases) {
    Root root;
    if (!c.main.isEmpty()) writeFile(root.files.recoveryFile, c.main);
    if (!c.backup.isEmpty()) writeFile(root.files.backupFile, c.backup);
    EXPECT_EQ(recoveryFilesHoldAShow(root.files), c.holds) << c.name;
  }
}

}  // namespace
}  // namespace kolo::qtquick
