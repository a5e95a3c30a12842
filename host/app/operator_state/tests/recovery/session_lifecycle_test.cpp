// Renaming the session, starting a new event and ending the show.
#include "recovery_access.h"

#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>

#include <functional>

namespace kolo::qtquick {
namespace {

using Lifecycle = RecoveryTest;

TEST_F(Lifecycle, RenameCleansSavesAndCanReturnToTheCalculatedName) {
  EXPECT_TRUE(state_->renameSession("  Friday   night "));
  EXPECT_EQ(state_->sessionCustomName(), "Friday night");
  EXPECT_EQ(state_->sessionDisplayName(), "Friday night");
  EXPECT_EQ(saved().value("sessionCustomName").toString(), "Friday night");
  const uint64_t ticket = access_->saveState().latestSubmittedTicket;
  EXPECT_TRUE(state_->renameSession("Friday night"));
  EXPECT_EQ(access_->saveState().latestSubmittedTicket, ticket) << "the same name saves nothing";
  EXPECT_TRUE(state_->renameSession("   "));
  EXPECT_TRUE(state_->sessionCustomName().isEmpty());
  EXPECT_TRUE(state_->sessionDisplayName().contains(QString(" \u2014 ")));
  access_->setProtected(true);
  EXPECT_FALSE(state_->renameSession("Saturday"));
  EXPECT_TRUE(state_->sessionCustomName().isEmpty());
}

TEST_F(Lifecycle, NewEventEmptiesTheShowAndSavesIt) {
  const int sam = kolo_core_add_singer(core(), "Sam");
  access_->setSingerState(sam, "Away");
  state_->renameSession("Old show");
  state_->startNewEvent();
  EXPECT_EQ(state_->status(), "Started a new event");
  EXPECT_EQ(kolo_core_singer_count(core()), 0);
  EXPECT_TRUE(state_->sessionCustomName().isEmpty());
  EXPECT_EQ(state_->selectedSingerIndex(), -1);
  EXPECT_EQ(state_->fillerPlaylistName(), "Default");
  EXPECT_EQ(state_->fillerMode(), "manual");
  EXPECT_EQ(state_->fillerVolume(), 0.45);
  EXPECT_TRUE(saved().value("singers").toArray().isEmpty());

  access_->setProtected(true);
  kolo_core_add_singer(core(), "Kim");
  state_->startNewEvent();
  EXPECT_EQ(state_->recoveryStatus(), "Saved session is protected; restore, archive, or discard it first");
  EXPECT_EQ(kolo_core_singer_count(core()), 1);
}

TEST_F(Lifecycle, EndingTheShowArchivesItAndStartsFresh) {
  kolo_core_add_singer(core(), "Sam");
  state_->archiveCurrentSessionAndStartFresh();
  const QStringList archives = QDir(root_.filePath("recovery-archives")).entryList({"recovery-*"}, QDir::Dirs);
  ASSERT_EQ(archives.size(), 1);
  EXPECT_EQ(state_->recoveryStatus(), "Session archived as " + archives.first() + "; started fresh");
  EXPECT_EQ(kolo_core_singer_count(core()), 0);
  QFile archived(root_.filePath("recovery-archives/" + archives.first() + "/event-recovery.json"));
  ASSERT_TRUE(archived.open(QIODevice::ReadOnly));
  EXPECT_EQ(QJsonDocument::fromJson(archived.readAll()).object().value("singers").toArray().size(), 1);
}

TEST_F(Lifecycle, EndingAProtectedShowArchivesTheFilesAsTheyAre) {
  stop();
  QFile file(recoveryFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{not a show");
  file.close();
  QFile::remove(root_.filePath("event-recovery.backup.json"));
  start();
  ASSERT_TRUE(state_->recoveryProtected());
  state_->archiveCurrentSessionAndStartFresh();
  EXPECT_TRUE(state_->recoveryStatus().endsWith("; started fresh")) << state_->recoveryStatus().toStdString();
  EXPECT_FALSE(state_->recoveryProtected());
  EXPECT_TRUE(saved().value("singers").toArray().isEmpty()) << "the files hold the fresh event";
}

TEST_F(Lifecycle, SessionChoicesSayWhatTheyDoAndSaveAtOnce) {
  const struct {
    std::function<void(bool)> set;
    const char* key;
    const char* on;
    const char* off;
  } choices[] = {
      {[this](bool v) { state_->setAutomaticallyLoadLastSession(v); }, "recovery/automaticallyLoadLastSession",
       "Last session will load automatically", "Automatic session loading disabled"},
      {[this](bool v) { state_->setSaveSessionOnQuit(v); }, "recovery/saveSessionOnQuit",
       "Session will save when Kolo closes", "Save on quit disabled"},
      {[this](bool v) { state_->setQuitProtectionEnabled(v); }, "application/quitProtection", "Quit protection enabled",
       "Quit protection disabled"},
  };
  for (const auto& c : choices) {
    c.set(false);
    EXPECT_EQ(state_->status(), c.off);
    EXPECT_FALSE(QSettings().value(c.key).toBool()) << c.key;
    QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
    c.set(false);
    EXPECT_EQ(changed.count(), 0) << "the same value does nothing";
    c.set(true);
    EXPECT_EQ(state_->status(), c.on);
    EXPECT_TRUE(QSettings().value(c.key).toBool()) << c.key;
  }
}

}  // namespace
}  // namespace kolo::qtquick
