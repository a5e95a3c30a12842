// The recovery writer's hold on the event: the lock file, and the messages
// when it cannot be taken.
#include "recovery/recovery_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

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

// Runs as another user in the test below; a folder it may not write is a
// lock it cannot take, which as root it always could.
TEST(RecoveryWriterInChild, CannotLockAnUnwritableFolder) {
  const QByteArray folder = qgetenv("KOLO_UNWRITABLE_RECOVERY_DIR");
  ASSERT_FALSE(folder.isEmpty()) << "runs only as the child of the test below";
  KoloRecoveryWriter writer(QString::fromUtf8(folder) + "/event-recovery.json",
                            QString::fromUtf8(folder) + "/event-recovery.backup.json", {});
  EXPECT_FALSE(writer.locked());
  EXPECT_EQ(writer.lockMessage(), "Could not lock event recovery; the event is protected from writes");
  EXPECT_EQ(writer.submitEvent({}, false), 0u);
}

TEST(RecoveryWriter, AnUnwritableFolderProtectsTheEvent) {
  if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty()) {
    GTEST_SKIP() << "needs root and setpriv to run a child as another user";
  }
  QTemporaryDir dir;
  const QString folder = dir.filePath("event");
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KOLO_UNWRITABLE_RECOVERY_DIR", folder);
  environment.insert("KOLO_TEST_CHILD", "1");
  environment.insert("HOME", "/tmp");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", QFile::symLinkTarget("/proc/self/exe"),
                          "--gtest_filter=RecoveryWriterInChild.*"});
  ASSERT_TRUE(child.waitForFinished(30000));
  const QByteArray output = child.readAll();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
}  // namespace kolo::qtquick
