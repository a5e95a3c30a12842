// Restoring the saved show at start-up and on request: exact or not at all.
#include "recovery_access.h"

#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

class Restoring : public RecoveryTest {
 protected:
  // A song file that stays on disk, so the rebuild can find it without a library.
  int addSongFile(const QString& name) {
    const QString path = root_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write("not really audio");
    file.close();
    return kolo_core_add_song(core(), path.toUtf8(), name.toUtf8(), "Artist", "mp3");
  }
  // Two singers, one queued song, one in the history, saved on quit.
  void saveAShow() {
    const int song = addSongFile("One.mp3");
    const int sam = kolo_core_add_singer(core(), "Sam");
    kolo_core_add_singer(core(), "Kim");
    kolo_core_enqueue_for_singer(core(), song, sam);
    kolo_core_append_history_entry(core(), "/gone/Old.mp3", "Old", "Artist", sam, "Sam", 1700000000.5);
    access_->setSingerState(sam, "Away");
    access_->save(false);
    ASSERT_EQ(state_->recoveryStatus(), "Event recovery saved");
    stop();
  }
  bool waitForRestore() {
    return processEventsUntil([this] { return !state_->status().startsWith("Restoring"); });
  }
  QByteArray fileBytes(const QString& name) const {
    QFile file(root_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void writeBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(root_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

TEST_F(Restoring, StartUpRestoresTheLastShow) {
  saveAShow();
  start();
  ASSERT_TRUE(waitForRestore());
  EXPECT_EQ(state_->recoveryStatus(), "Restored 2 singers, 1 queued, 1 history");
  EXPECT_TRUE(state_->recoveryAvailable());
  EXPECT_FALSE(state_->recoveryProtected());
  EXPECT_EQ(kolo_core_singer_count(core()), 2);
  EXPECT_EQ(kolo_core_queue_count(core()), 1);
  EXPECT_EQ(access_->singerState(kolo_core_singer_id(core(), 0)), "Away");
}

TEST_F(Restoring, CorruptMainFileFallsBackToTheBackup) {
  saveAShow();
  writeBytes("event-recovery.backup.json", fileBytes("event-recovery.json"));
  writeBytes("event-recovery.json", "{half a file");
  start();
  ASSERT_TRUE(waitForRestore());
  EXPECT_EQ(state_->recoveryStatus(), "Restored 2 singers, 1 queued, 1 history from backup");
  const QJsonObject rewritten = QJsonDocument::fromJson(fileBytes("event-recovery.json")).object();
  EXPECT_EQ(rewritten.value("singers").toArray().size(), 2) << "the main file is rewritten from the backup";
}

TEST_F(Restoring, UnusableFilesProtectTheShow) {
  stop();
  writeBytes("event-recovery.json", "{bad");
  writeBytes("event-recovery.backup.json", R"({"schemaVersion":3})");
  start();
  EXPECT_TRUE(state_->recoveryAvailable());
  EXPECT_TRUE(state_->recoveryProtected());
  EXPECT_EQ(state_->recoveryStatus(), "Saved session is corrupt and protected from overwrite");
  access_->save(false);
  EXPECT_EQ(fileBytes("event-recovery.json"), "{bad") << "a protected show is never overwritten";

  stop();
  QFile::remove(root_.filePath("event-recovery.json"));
  QFile::remove(root_.filePath("event-recovery.backup.json"));
  start();
  state_->restoreEventRecovery();
  EXPECT_EQ(state_->recoveryStatus(), "No event recovery file");
  EXPECT_FALSE(state_->recoveryAvailable());
  EXPECT_FALSE(state_->recoveryProtected());
}

TEST_F(Restoring, AShowThatCannotBeRebuiltExactlyStaysProtected) {
  saveAShow();
  QFile::remove(root_.filePath("One.mp3"));
  start();
  ASSERT_TRUE(waitForRestore());
  EXPECT_EQ(state_->recoveryStatus(), "Saved session protected: queued media could not be restored exactly");
  EXPECT_TRUE(state_->recoveryProtected());
  EXPECT_EQ(kolo_core_singer_count(core()), 0) << "the live event is untouched";
  EXPECT_EQ(QJsonDocument::fromJson(fileBytes("event-recovery.json")).object().value("singers").toArray().size(), 2);
}

TEST_F(Restoring, AutoLoadOffLeavesTheShowInTheFiles) {
  saveAShow();
  QSettings().setValue("recovery/automaticallyLoadLastSession", false);
  start();
  EXPECT_EQ(kolo_core_singer_count(core()), 0);
  EXPECT_TRUE(state_->recoveryAvailable());
  state_->restoreEventRecovery();
  ASSERT_TRUE(waitForRestore());
  EXPECT_EQ(state_->recoveryStatus(), "Restored 2 singers, 1 queued, 1 history");
}

TEST_F(Restoring, AShowNeverLoadedIsArchivedBeforeItIsOverwritten) {
  saveAShow();
  const QByteArray previous = fileBytes("event-recovery.json");
  QSettings().setValue("recovery/automaticallyLoadLastSession", false);
  start();
  kolo_core_add_singer(core(), "Newcomer");
  access_->save(false);
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery saved");
  const QStringList archives = QDir(root_.filePath("recovery-archives")).entryList({"recovery-*"}, QDir::Dirs);
  ASSERT_EQ(archives.size(), 1);
  QFile archived(root_.filePath("recovery-archives/" + archives.first() + "/event-recovery.json"));
  ASSERT_TRUE(archived.open(QIODevice::ReadOnly));
  EXPECT_EQ(archived.readAll(), previous);
  access_->save(false);
  EXPECT_EQ(QDir(root_.filePath("recovery-archives")).entryList({"recovery-*"}, QDir::Dirs).size(), 1)
      << "archived once, before the first write";
}

TEST_F(Restoring, AShowThatCannotBeArchivedIsNotOverwritten) {
  saveAShow();
  const QByteArray previous = fileBytes("event-recovery.json");
  QSettings().setValue("recovery/automaticallyLoadLastSession", false);
  writeBytes("recovery-archives", "a file where the folder goes");
  start();
  kolo_core_add_singer(core(), "Newcomer");
  access_->save(false);
  EXPECT_EQ(state_->recoveryStatus(), "Could not verify a recovery archive; the current session was kept");
  EXPECT_TRUE(state_->recoveryProtected());
  EXPECT_EQ(fileBytes("event-recovery.json"), previous);
}

}  // namespace
}  // namespace kolo::qtquick
