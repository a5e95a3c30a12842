#include "identity/data_root_migration.h"

#include "migration_fixture.h"

#include <QDateTime>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const QString kUnsafe = QStringLiteral("Legacy data contains links, special files or too many entries.");

void age(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
}

class DataRootMigration : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString legacy = dir.filePath("legacy/Kolo Karaoke");
  QString target = dir.filePath("current/share/Kolo Karaoke");
  QString error;
};

TEST_F(DataRootMigration, CopiesEverythingAndLeavesTheLegacyRootAsItWas) {
  writeFile(legacy + "/event-recovery.json", "{\"singers\":[]}");
  writeFile(legacy + "/.hidden", "h");
  writeFile(legacy + "/session-history/2026/show.json", "[1]");
  QDir().mkpath(legacy + "/empty");
  ::chmod(QFile::encodeName(legacy + "/event-recovery.json").constData(), 0600);
  ASSERT_TRUE(migrateDataRoot(legacy, target, &error)) << error.toStdString();  // parent created on the way
  EXPECT_EQ(readFile(target + "/event-recovery.json"), "{\"singers\":[]}");
  EXPECT_EQ(readFile(target + "/.hidden"), "h");
  EXPECT_EQ(readFile(target + "/session-history/2026/show.json"), "[1]");
  EXPECT_TRUE(QFileInfo(target + "/empty").isDir());
  EXPECT_EQ(QFileInfo(target + "/event-recovery.json").permissions() & 0x0077, 0);  // private stays private
  EXPECT_EQ(readFile(legacy + "/event-recovery.json"), "{\"singers\":[]}");
  EXPECT_TRUE(stagingLeftIn(dir.filePath("current/share")).isEmpty());
}

TEST_F(DataRootMigration, NothingToDo) {
  EXPECT_TRUE(migrateDataRoot(legacy, target, &error));  // no legacy root
  EXPECT_FALSE(QFileInfo::exists(target));
  writeFile(legacy + "/old.json", "old");
  writeFile(target + "/.present", "");
  EXPECT_TRUE(migrateDataRoot(legacy, target, &error));
  EXPECT_FALSE(QFileInfo::exists(target + "/old.json"));
  EXPECT_TRUE(migrateDataRoot(legacy, legacy, &error));
}

TEST_F(DataRootMigration, RefusesLinksSpecialFilesAndRootsOfTheWrongKind) {
  const struct {
    const char* name;
    std::function<void(const QString& legacy, const QString& target, const QString& base)> make;
    QString error;
  } cases[] = {
      {"legacy root is a link",
       [](const QString& l, const QString&, const QString& b) {
         QDir().mkpath(b + "/elsewhere");
         QDir().mkpath(QFileInfo(l).path());
         QFile::link(b + "/elsewhere", l);
       },
       "Legacy data root is not a regular directory."},
      {"legacy root is a file", [](const QString& l, const QString&, const QString&) { writeFile(l, "x"); },
       "Legacy data root is not a regular directory."},
      {"link inside",
       [](const QString& l, const QString&, const QString& b) {
         writeFile(b + "/secret", "s");
         writeFile(l + "/a.json", "a");
         QDir().mkpath(l + "/deep");
         QFile::link(b + "/secret", l + "/deep/c.json");
       },
       kUnsafe},
      {"named pipe",
       [](const QString& l, const QString&, const QString&) {
         QDir().mkpath(l);
         ::mkfifo(QFile::encodeName(l + "/pipe").constData(), 0600);
       },
       kUnsafe},
      {"new root is a link",
       [](const QString& l, const QString& t, const QString& b) {
         writeFile(l + "/a.json", "a");
         QDir().mkpath(b + "/other");
         QDir().mkpath(QFileInfo(t).path());
         QFile::link(b + "/other", t);
       },
       "New data root is a symbolic link."},
      {"new root is a file",
       [](const QString& l, const QString& t, const QString&) {
         writeFile(l + "/a.json", "a");
         writeFile(t, "x");
       },
       "New data root is not a directory."},
  };
  for (const auto& c : cases) {
    QTemporaryDir base;
    const QString l = base.filePath("legacy/app"), t = base.filePath("current/app");
    c.make(l, t, base.path());
    QString message;
    EXPECT_FALSE(migrateDataRoot(l, t, &message)) << c.name;
    EXPECT_EQ(message.toStdString(), c.error.toStdString()) << c.name;
    EXPECT_TRUE(stagingLeftIn(base.filePath("current")).isEmpty()) << c.name;
  }
}

TEST_F(DataRootMigration, AtMostTenThousandEntries) {
  QDir().mkpath(legacy + "/songs");  // one entry
  for (int i = 0; i < 9999; ++i) writeFile(legacy + QStringLiteral("/songs/%1.json").arg(i), "");
  ASSERT_TRUE(migrateDataRoot(legacy, target, &error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo::exists(target + "/songs/9998.json"));

  writeFile(legacy + "/one-too-many", "");
  const QString second = dir.filePath("second/app");
  EXPECT_FALSE(migrateDataRoot(legacy, second, &error));
  EXPECT_EQ(error, kUnsafe);
  EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(DataRootMigration, LockFilesAreLockedNeverCopied) {
  writeFile(legacy + "/event-recovery.json", "{}");
  QLockFile running(legacy + "/event-recovery.json.lock");
  ASSERT_TRUE(running.tryLock(0));
  age(legacy + "/event-recovery.json.lock");  // held: never stale, however old
  EXPECT_FALSE(migrateDataRoot(legacy, target, &error));
  EXPECT_EQ(error, "Close the legacy application before migrating its data.");
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_TRUE(stagingLeftIn(QFileInfo(target).path()).isEmpty());

  running.unlock();
  writeFile(legacy + "/writer.lock", "");  // left by a program long gone: taken over
  age(legacy + "/writer.lock");
  ASSERT_TRUE(migrateDataRoot(legacy, target, &error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo::exists(target + "/event-recovery.json"));
  EXPECT_FALSE(QFileInfo::exists(target + "/writer.lock"));
}

TEST_F(DataRootMigration, AFileChangedAfterTheWalkFailsWithoutTrace) {
  writeFile(legacy + "/a.json", "first");
  writeFile(legacy + "/b.json", "second");
  EXPECT_FALSE(migrateDataRoot(legacy, target, &error, [&] { writeFile(legacy + "/b.json", "second, longer"); }));
  EXPECT_EQ(error, "Legacy data changed during migration.");
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_TRUE(stagingLeftIn(QFileInfo(target).path()).isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
