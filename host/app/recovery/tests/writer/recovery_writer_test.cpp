// The recovery writer's hold on the event: the lock file, and the messages
// when it cannot be taken.
#include "recovery/recovery_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(RecoveryWriter, HoldsTheEventLockForItsLife) {
  QTemporaryDir dir;
  const QString recovery = dir.filePath("event/event-recovery.json");
  {
    KoloRecoveryWriter writer(recovery, dir.filePath("event/event-recovery.backup.json"), {});
    EXPECT_TRUE(writer.locked());
    EXPECT_TRUE(writer.lockMessage().isEmpty());
    EXPECT_TRUE(QFile::exists(recovery + ".lock"));
    EXPECT_EQ(writer.status().ticket, 0u);
  }
  QLockFile after(recovery + ".lock");
  EXPECT_TRUE(after.tryLock(0)) << "the lock is released with the writer";
}

TEST(RecoveryWriter, RefusesWhenTheEventIsTakenOrTheFolderCannotBeMade) {
  QTemporaryDir dir;
  const QString recovery = dir.filePath("event-recovery.json");
  QLockFile other(recovery + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  KoloRecoveryWriter second(recovery, dir.filePath("event-recovery.backup.json"), {});
  EXPECT_FALSE(second.locked());
  EXPECT_EQ(second.lockMessage(), "Another Kolo process owns this event; close it before editing or saving");
  const KoloRecoveryWriter::Result refused = second.status();
  EXPECT_TRUE(refused.protectedSession);
  EXPECT_EQ(refused.message, second.lockMessage());

  QFile blocker(dir.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  KoloRecoveryWriter nowhere(dir.filePath("not-a-folder/event-recovery.json"), QString(), {});
  EXPECT_FALSE(nowhere.locked());
  EXPECT_EQ(nowhere.lockMessage(), "Could not create the event recovery folder");
}

TEST(RecoveryWriter, TakesOverALockFileThatNamesNoOwnerOnlyOnceItIsOld) {
  QTemporaryDir dir;
  const QString recovery = dir.filePath("event-recovery.json");
  QFile empty(recovery + ".lock");
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  {
    KoloRecoveryWriter fresh(recovery, dir.filePath("event-recovery.backup.json"), {});
    EXPECT_FALSE(fresh.locked()) << "it may still be being written";
  }
  empty.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime);
  empty.close();
  KoloRecoveryWriter later(recovery, dir.filePath("event-recovery.backup.json"), {});
  EXPECT_TRUE(later.locked());
}

}  // namespace
}  // namespace kolo::qtquick
