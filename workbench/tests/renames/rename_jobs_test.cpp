// The rename review, apply and undo on real files: names from the tags,
// paired CD+G files, locks, files that change in between, and rollback.
#include "support/media_fixtures.h"

#include "worker/rename_jobs.h"
#include "worker/sha256.h"
#include "worker/writer_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace sonmill::testing {
namespace {

QStringList rowValues(const QList<RenameItem>& items, const QString& key) {
  QStringList values;
  for (const RenameItem& item : items) values.append(item.row.value(key).toString());
  return values;
}

class RenameJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temporary.isValid());
    root = QFileInfo(temporary.path()).canonicalFilePath();
  }
  QString tone(const QString& name, const QString& title) {
    const QString path = root + '/' + name;
    EXPECT_TRUE(makeEncodedTone(path, {}, title));
    return path;
  }
  QString make(const QString& name, const QByteArray& bytes = "graphics") {
    EXPECT_TRUE(writeBytes(root + '/' + name, bytes));
    return root + '/' + name;
  }
  QStringList names() const { return QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
  RenameResult review(const QStringList& paths, bool pairCdg = true, const QVariantMap& rules = {{"template", "%t"}}) {
    return reviewRenames(paths, rules, pairCdg, idle);
  }

  QTemporaryDir temporary;
  QString root;
  CancelFlagRef idle = std::make_shared<JobCancelFlag>(false);
};

TEST_F(RenameJobs, TheReviewNamesFilesFromTheirTagsAndPairsTheirCdg) {
  const QString x = tone("x.mp3", "Hello");
  make("x.CDG");
  const QString same = tone("Same.mp3", "Same");
  const QString plain = tone("p.mp3", "Plain");

  const RenameResult result = review({x, same, plain, root + "/X.MP3", root + "/notes.txt"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(rowValues(result.items, "status"), QStringList({"Ready", "Unchanged", "Ready", "Blocked", "Blocked"}));
  EXPECT_EQ(rowValues(result.items, "message"),
            QStringList({"Extension and complete file bytes preserved.", "No rename needed.",
                         "Extension and complete file bytes preserved.", "Choose unique supported audio files.",
                         "Choose unique supported audio files."}));
  EXPECT_EQ(result.items[0].row.value("sidecar"), QString::fromUtf8("x.CDG \u2192 Hello.CDG"));
  ASSERT_EQ(result.items[0].pairs.size(), 2);
  EXPECT_EQ(result.items[0].pairs[1].to, root + "/Hello.CDG") << "the CD+G keeps its own extension's case";
  EXPECT_EQ(result.items[0].pairs[1].digest, Sha256::hash("graphics"));
  EXPECT_TRUE(result.items[1].pairs.isEmpty());
  EXPECT_EQ(result.items[2].row.value("after"), "Plain.mp3");

  const RenameResult unpaired = review({x}, false);
  EXPECT_EQ(unpaired.items[0].pairs.size(), 1);
  EXPECT_EQ(unpaired.items[0].row.value("sidecar"), "Paired CDG will stay at its old name (pairing will be broken).");
  EXPECT_TRUE(unpaired.items[0].ready);

  make("x.cdg");
  EXPECT_EQ(review({x}).items[0].row.value("message"),
            "Multiple paired CDG candidates. Resolve the pair individually first.");
}

TEST_F(RenameJobs, UnicodeFormsCollisionsAndWholeRunRefusals) {
  const QString composed = tone(QString::fromUtf8("caf\u00e9.mp3"), "Cafe");
  const QString decomposed = root + QString::fromUtf8("/cafe\u0301.mp3");
  const QString a = tone("a.mp3", "Twin");
  const QString b = tone("b.mp3", "twin");
  tone("taken.mp3", "Taken");
  const QString c = tone("c.mp3", "taken");
  RenameResult result = review({composed, decomposed, a, b, c});
  EXPECT_EQ(rowValues(result.items, "message"),
            QStringList({"Extension and complete file bytes preserved.", "Choose unique supported audio files.",
                         "Two selected files share a source or destination name. Adjust the rules or scope.",
                         "Two selected files share a source or destination name. Adjust the rules or scope.",
                         "Destination already exists. Nothing is overwritten."}));

  QStringList tooMany;
  for (int at = 0; at < 129; ++at) tooMany.append(a);
  EXPECT_EQ(review(tooMany).error, "Choose between 1 and 128 audio files.");
  EXPECT_TRUE(review(tooMany).items.isEmpty());
  EXPECT_EQ(review({}).error, "Choose between 1 and 128 audio files.");
  const RenameResult cancelled = reviewRenames({a}, {{"template", "%t"}}, true, std::make_shared<JobCancelFlag>(true));
  EXPECT_EQ(cancelled.error, "Preview cancelled. No files renamed.");
  EXPECT_TRUE(cancelled.items.isEmpty());
}

TEST_F(RenameJobs, AppliedRenamesKeepEveryByteAndUndoRestoresThemInReverseOrder) {
  const QString x = tone("x.mp3", "Hello");
  const QString cdg = make("x.CDG");
  const QString y = tone("y.mp3", "World");
  const QByteArray audio = fileBytes(x);
  const RenameResult reviewed = review({x, y});
  ASSERT_EQ(reviewed.items.size(), 2);

  const RenameResult applied = applyRenames(reviewed.items, idle);
  EXPECT_EQ(applied.error, "");
  EXPECT_EQ(rowValues(applied.items, "status"), QStringList({"Renamed", "Renamed"}));
  EXPECT_EQ(applied.items[0].row.value("message"), "Renamed and verified. File bytes unchanged.");
  EXPECT_EQ(applied.items[0].row.value("actualPaths"), root + "/Hello.mp3\n" + root + "/Hello.CDG");
  EXPECT_EQ(applied.movedPaths.value(cdg), root + "/Hello.CDG");
  EXPECT_EQ(fileBytes(root + "/Hello.mp3"), audio);
  EXPECT_EQ(names(), QStringList({"Hello.CDG", "Hello.mp3", "World.mp3"})) << "no lock or temporary file remains";
  ASSERT_EQ(applied.journal.size(), 2);

  const RenameResult undo = reviewRenameUndo(applied.journal, idle);
  EXPECT_EQ(rowValues(undo.items, "source"), QStringList({root + "/World.mp3", root + "/Hello.mp3"}));
  EXPECT_EQ(rowValues(undo.items, "status"), QStringList({"Ready", "Ready"}));
  EXPECT_EQ(undo.items[1].row.value("sidecar"), "Restore paired CDG name too.");
  const RenameResult restored = applyRenames(undo.items, idle);
  EXPECT_EQ(rowValues(restored.items, "status"), QStringList({"Renamed", "Renamed"}));
  EXPECT_EQ(names(), QStringList({"x.CDG", "x.mp3", "y.mp3"}));
  EXPECT_EQ(fileBytes(x), audio);

  const RenameResult again = applyRenames(review({x}, true, {{"case", "upper"}}).items, idle);
  ASSERT_EQ(again.journal.size(), 1);
  ASSERT_TRUE(writeBytes(root + "/X.mp3", "edited"));
  const RenameResult blocked = reviewRenameUndo(again.journal, idle);
  EXPECT_EQ(rowValues(blocked.items, "status"), QStringList{"Blocked"});
  EXPECT_EQ(rowValues(blocked.items, "message"), QStringList{"Source changed since preview. Preview again."});
}

TEST_F(RenameJobs, WhatChangesBetweenReviewAndApplyFailsOnlyItsOwnItem) {
  const QString a = tone("a.mp3", "A1");
  const QString b = tone("b.mp3", "B1");
  const QString c = tone("c.mp3", "C1");
  const QString d = tone("d.mp3", "D1");
  const RenameResult reviewed = review({a, b, c, d});
  ASSERT_EQ(rowValues(reviewed.items, "status"), QStringList({"Ready", "Ready", "Ready", "Ready"}));

  make("B1.mp3", "someone else's");
  ASSERT_TRUE(writeBytes(c, fileBytes(c) + "x"));
  WriterLock other(root + "/D1.mp3");
  ASSERT_TRUE(other.tryTake());
  // A live writer's lock is never stale, however old it is.
  QFile lockFile(root + "/D1.mp3" + kWriterLockSuffix);
  ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  lockFile.close();
  const RenameResult applied = applyRenames(reviewed.items, idle);
  EXPECT_EQ(rowValues(applied.items, "status"), QStringList({"Renamed", "Failed", "Failed", "Failed"}));
  EXPECT_EQ(rowValues(applied.items, "message"),
            QStringList({"Renamed and verified. File bytes unchanged.",
                         "Destination already exists. Nothing is overwritten.",
                         "Source changed since preview. Preview again.",
                         "Another operation owns a source or destination."}));
  EXPECT_EQ(fileBytes(root + "/B1.mp3"), "someone else's");
  EXPECT_TRUE(QFileInfo::exists(b) && QFileInfo::exists(c) && QFileInfo::exists(d));
  EXPECT_EQ(applied.journal.size(), 1);

  const RenameResult cancelled = applyRenames(review({d}).items, std::make_shared<JobCancelFlag>(true));
  EXPECT_EQ(rowValues(cancelled.items, "status"), QStringList{"Not renamed"});
  EXPECT_EQ(rowValues(cancelled.items, "message"), QStringList{"Cancelled before this file."});
  EXPECT_TRUE(cancelled.journal.isEmpty());
}

// The helper process: holds the writer lock of SONMILL_LOCKED_PATH until the
// file SONMILL_RELEASE appears.
TEST(LockHolderInChild, HoldsTheLockUntilReleased) {
  WriterLock lock(qEnvironmentVariable("SONMILL_LOCKED_PATH"));
  ASSERT_TRUE(lock.tryTake());
  std::printf("held\n");
  std::fflush(stdout);
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(qEnvironmentVariable("SONMILL_RELEASE")) && waited.elapsed() < 30000)
    QThread::msleep(10);
}

TEST_F(RenameJobs, ALockHeldByAnotherLiveProcessFailsOnlyItsItem) {
  const QString a = tone("a.mp3", "A1");
  const QString b = tone("b.mp3", "B1");
  const RenameResult reviewed = review({a, b});
  QProcess holder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KOLO_TEST_CHILD", "1");
  environment.insert("SONMILL_LOCKED_PATH", a);
  environment.insert("SONMILL_RELEASE", root + "/release");
  holder.setProcessEnvironment(environment);
  holder.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LockHolderInChild.*"});
  while (!holder.readAllStandardOutput().contains("held") && holder.waitForReadyRead(30000)) {
  }
  ASSERT_TRUE(QFileInfo::exists(a + kWriterLockSuffix));

  const RenameResult applied = applyRenames(reviewed.items, idle);
  make("release", "");
  holder.waitForFinished(30000);
  EXPECT_EQ(rowValues(applied.items, "status"), QStringList({"Failed", "Renamed"}));
  EXPECT_EQ(applied.items[0].row.value("message"), "Another operation owns a source or destination.");
  EXPECT_TRUE(QFileInfo::exists(a));
}

TEST_F(RenameJobs, AFailedCdgRenameMovesTheAudioBackOrLeavesItNamed) {
  const QString x = tone("x.mp3", "Hello");
  make("x.cdg");
  const RenameResult reviewed = review({x});
  // The second move (the CD+G file's) fails; the third is the move back.
  int moves = 0;
  bool moveBackFails = false;
  const RenameFileSystem files{[&](const QString& from, const QString& to) {
                                 ++moves;
                                 if (moves == 2) return false;
                                 if (moves == 3 && moveBackFails) return false;
                                 return systemRenameFileSystem().move(from, to);
                               },
                               systemRenameFileSystem().sameFile};
  RenameResult applied = applyRenames(reviewed.items, idle, files);
  EXPECT_EQ(rowValues(applied.items, "status"), QStringList{"Failed"});
  EXPECT_EQ(rowValues(applied.items, "message"),
            QStringList{"Could not rename without overwriting. Check destination permissions and preview again."});
  EXPECT_TRUE(QFileInfo::exists(x));
  EXPECT_TRUE(applied.journal.isEmpty());

  moves = 0;
  moveBackFails = true;
  applied = applyRenames(reviewed.items, idle, files);
  EXPECT_EQ(rowValues(applied.items, "status"), QStringList{"Needs attention"});
  EXPECT_EQ(applied.items[0].row.value("actualPaths"), root + "/Hello.mp3");
  EXPECT_EQ(applied.movedPaths.value(x), root + "/Hello.mp3");
  ASSERT_EQ(applied.journal.size(), 1);
}

TEST_F(RenameJobs, ACaseOnlyRenameTakesOneLockAndEndsRenamed) {
  const QString song = tone("song.mp3", "x");
  const RenameResult reviewed = review({song}, true, {{"case", "upper"}});
  ASSERT_EQ(rowValues(reviewed.items, "after"), QStringList{"SONG.mp3"});
  const QString upper = root + "/SONG.mp3";
  QStringList moved;
  // Stands in for a case-insensitive folder: both spellings are one file.
  const RenameFileSystem files{[&](const QString& from, const QString& to) {
                                 moved.append(QFileInfo(to).fileName());
                                 return systemRenameFileSystem().move(from, to);
                               },
                               [&](const QString& first, const QString& second) {
                                 const auto fold = [&](QString path) {
                                   return path == upper + kWriterLockSuffix ? song + kWriterLockSuffix : path;
                                 };
                                 return (first == song && second == upper) ||
                                        systemRenameFileSystem().sameFile(fold(first), fold(second));
                               }};
  const RenameResult applied = applyRenames(reviewed.items, idle, files);
  EXPECT_EQ(rowValues(applied.items, "status"), QStringList{"Renamed"});
  ASSERT_EQ(moved.size(), 2);
  EXPECT_TRUE(moved[0].startsWith(".sonmill-rename-") && moved[0].endsWith(".tmp"));
  EXPECT_EQ(moved[1], "SONG.mp3");
  EXPECT_EQ(names(), QStringList{"SONG.mp3"});
}

TEST_F(RenameJobs, TheProbeRenamesAFileWithItsCdgAndUndoesBoth) {
  const QString x = tone("x.mp3", "Hello");
  const QString cdg = make("x.CDG");
  const QByteArray audioDigest = Sha256::hash(fileBytes(x));
  QProcess probe;
  probe.start(SONMILL_WORKER_PROBE, {"rename", "--template", "%t", "--apply", "--undo", x});
  ASSERT_TRUE(probe.waitForFinished(60000));
  const QJsonObject output = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
  EXPECT_EQ(output["apply"]["rows"][0]["status"].toString(), "Renamed");
  EXPECT_EQ(output["apply"]["movedPaths"][cdg].toString(), root + "/Hello.CDG");
  EXPECT_EQ(output["undo"]["rows"][0]["status"].toString(), "Renamed");
  EXPECT_EQ(names(), QStringList({"x.CDG", "x.mp3"}));
  EXPECT_EQ(Sha256::hash(fileBytes(x)), audioDigest);
  EXPECT_EQ(fileBytes(cdg), "graphics");
}

}  // namespace
}  // namespace sonmill::testing
