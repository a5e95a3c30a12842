// Archived shows from the operator's side: restoring one, discarding the
// saved show, and the session records the window lists.
#include "recovery_access.h"

#include <QDir>
#include <QJsonArray>

namespace kolo::qtquick {
namespace {

class Archives : public RecoveryTest {
 protected:
  // An archived show with one singer queued on a song that exists or not.
  void writeArchive(const QString& name, bool songOnDisk) {
    const QString song = root_.filePath("Archived.mp3");
    if (songOnDisk) {
      QFile file(song);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("audio");
    }
    const QJsonObject show{{"schemaVersion", 2},
                           {"singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "Archived Sam"}}}},
                           {"queue", QJsonArray{QJsonObject{{"path", song}, {"singerId", 1}}}},
                           {"history", QJsonArray{}},
                           {"current", QJsonObject{}}};
    const QString folder = root_.filePath("recovery-archives/" + name);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "/event-recovery.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(show).toJson(QJsonDocument::Compact));
  }
  int rowOf(const QString& name) {
    state_->refreshRecoveryArchives();
    EXPECT_TRUE(processEventsUntil([this] { return !state_->recoveryArchiveRows().isEmpty(); }));
    const QVariantList rows = state_->recoveryArchiveRows();
    for (int i = 0; i < rows.size(); ++i) {
      if (rows[i].toMap().value("name") == name) return i;
    }
    return -1;
  }
  int archiveCount() const {
    return static_cast<int>(QDir(root_.filePath("recovery-archives")).entryList({"recovery-*"}, QDir::Dirs).size());
  }
};

TEST_F(Archives, RestoringAnArchiveKeepsTheLiveShowFirst) {
  kolo_core_add_singer(core(), "Live Kim");
  access_->save(false);
  writeArchive("recovery-1-old", true);
  state_->restoreRecoveryArchive(rowOf("recovery-1-old"));
  EXPECT_EQ(archiveCount(), 2) << "the live show was archived before the files were replaced";
  ASSERT_TRUE(processEventsUntil([this] { return state_->recoveryStatus().startsWith("Restored"); }));
  EXPECT_EQ(state_->recoveryStatus(), "Restored 1 singers, 1 queued, 0 history");
  EXPECT_STREQ(kolo_core_singer_name(core(), 0), "Archived Sam");
  EXPECT_FALSE(state_->recoveryProtected());
}

TEST_F(Archives, AFailedArchiveRestoreLeavesTheFilesWritable) {
  writeArchive("recovery-1-old", false);
  state_->restoreRecoveryArchive(rowOf("recovery-1-old"));
  ASSERT_TRUE(processEventsUntil([this] { return state_->recoveryStatus().startsWith("Saved session protected"); }));
  EXPECT_FALSE(state_->recoveryProtected()) << "the files hold only archived data";
  kolo_core_add_singer(core(), "Live Kim");
  access_->save(false);
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery saved");
}

TEST_F(Archives, UnusableArchiveIsRefused) {
  const QString folder = root_.filePath("recovery-archives/recovery-2-bad");
  ASSERT_TRUE(QDir().mkpath(folder));
  state_->restoreRecoveryArchive(rowOf("recovery-2-bad"));
  EXPECT_EQ(state_->status(), "Selected recovery archive did not validate");
}

TEST_F(Archives, DiscardRemovesBothFiles) {
  access_->save(false);
  ASSERT_TRUE(QFile::exists(recoveryFile()));
  state_->discardEventRecovery();
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery discarded");
  EXPECT_FALSE(state_->recoveryAvailable());
  EXPECT_FALSE(state_->recoveryProtected());
  EXPECT_FALSE(QFile::exists(recoveryFile()));
  EXPECT_FALSE(QFile::exists(root_.filePath("event-recovery.backup.json")));
}

}  // namespace
}  // namespace kolo::qtquick
