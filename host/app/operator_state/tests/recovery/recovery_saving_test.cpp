// Saving the running event: what a manual save, an autosave and the writer's
// results do to the recovery state the operator sees.
#include "recovery_access.h"

#include <QJsonArray>
#include <QLockFile>
#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using Saving = RecoveryTest;

TEST_F(Saving, ManualSaveWritesTheEventAndSaysSo) {
  const int song = kolo_core_add_song(core(), "/media/One.mp3", "One", "Ann", "mp3");
  const int sam = kolo_core_add_singer(core(), "Sam");
  const int entry = kolo_core_enqueue_for_singer(core(), song, sam);
  access_->setSingerState(sam, "Away");
  access_->setQueuedAt(entry, 1700000000123);
  QSignalSpy spy(state_.get(), &KoloQtQuickOperatorState::recoveryStateChanged);

  access_->save(false);
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery saved");
  EXPECT_EQ(state_->status(), "Event recovery saved");
  EXPECT_TRUE(state_->recoveryAvailable());
  EXPECT_GE(spy.count(), 1);
  const QJsonObject document = saved();
  EXPECT_EQ(document.value("schemaVersion").toInt(), 2);
  EXPECT_EQ(document.value("sessionName").toString(), state_->sessionDisplayName());
  EXPECT_EQ(document.value("sessionStartedAt").toString(), state_->sessionStartedAtIso());
  EXPECT_EQ(document.value("profileId").toString(), "default");
  EXPECT_EQ(document.value("singers").toArray().at(0).toObject().value("state").toString(), "Away");
  EXPECT_EQ(document.value("queue").toArray().at(0).toObject().value("queuedAt").toDouble(), 1700000000123.0);
  EXPECT_EQ(document.value("currentArchive").toObject(), QJsonObject());
  EXPECT_TRUE(QFile::exists(root_.filePath("event-recovery.backup.json")));
}

TEST_F(Saving, ProtectedSessionIsNeverWritten) {
  access_->setProtected(true);
  const QString before = state_->recoveryStatus();
  access_->save(true);
  EXPECT_EQ(state_->recoveryStatus(), before) << "an automatic save is silent";
  access_->save(false);
  EXPECT_EQ(state_->recoveryStatus(), "Saved session is protected; restore, archive, or discard it first");
  EXPECT_EQ(state_->status(), state_->recoveryStatus());
  EXPECT_FALSE(QFile::exists(recoveryFile()));
}

TEST_F(Saving, NewerSavedSchemaProtectsTheSession) {
  QFile file(recoveryFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"schemaVersion":3})");
  file.close();
  access_->save(false);
  EXPECT_TRUE(state_->recoveryProtected());
  EXPECT_EQ(state_->recoveryStatus(),
            "Event recovery save failed: Saved event uses a newer recovery schema and is protected");
  EXPECT_EQ(saved().value("schemaVersion").toInt(), 3);
}

TEST_F(Saving, ResultsApplyOnceAndInTicketOrder) {
  access_->save(false);  // ticket 1, applied
  ASSERT_EQ(access_->saveState().lastAppliedTicket, 1u);
  access_->saveState().latestSubmittedTicket = 3;
  const KoloRecoveryWriter::Result failed{0, false, false, false, 0, 0, 0, "disk full"};
  const struct {
    const char* name;
    uint64_t ticket;
    bool applied;
  } cases[] = {
      {"no request", 0, false},
      {"older than the latest submitted", 2, false},
      {"the latest", 3, true},
      {"delivered again", 3, false},
  };
  for (const auto& c : cases) {
    KoloRecoveryWriter::Result result = failed;
    result.ticket = c.ticket;
    access_->setStatus("before");
    access_->apply(result);
    EXPECT_EQ(state_->status() != "before", c.applied) << c.name;
  }
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery save failed: disk full");
  EXPECT_FALSE(state_->recoveryProtected()) << "only a protecting result protects";
}

TEST_F(Saving, BurstOfChangesGivesOneAutosave) {
  const int sam = kolo_core_add_singer(core(), "Sam");
  ASSERT_GT(sam, 0);
  for (int i = 0; i < 10; ++i) emit state_->queueRowsChanged();
  EXPECT_TRUE(access_->autosaveTimer()->isActive());
  EXPECT_EQ(access_->autosaveTimer()->interval(), 750);
  ASSERT_TRUE(processEventsUntil([&] { return state_->recoveryStatus() == "Event recovery autosaved"; }));
  EXPECT_EQ(access_->saveState().latestSubmittedTicket, 1u);
  EXPECT_EQ(state_->status() == "Event recovery autosaved", false) << "an autosave leaves the status line";
  EXPECT_EQ(saved().value("singers").toArray().size(), 1);

  access_->setProtected(true);
  emit state_->queueRowsChanged();
  EXPECT_FALSE(access_->autosaveTimer()->isActive()) << "no autosave while protected";
}

TEST_F(Saving, ManualSaveWaitsForAnAutosaveInFlight) {
  kolo_core_add_singer(core(), "Sam");
  access_->save(true);
  access_->save(false);
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery saved");
  processEventsUntil([] { return false; }, 100);  // the queued autosave result arrives late
  EXPECT_EQ(state_->recoveryStatus(), "Event recovery saved");
  EXPECT_EQ(access_->saveState().lastAppliedTicket, 2u);
}

TEST_F(Saving, SecondProcessStartsProtected) {
  stop();  // the first instance saved its empty show on quit
  const QJsonObject before = saved();
  QLockFile other(recoveryFile() + ".lock");
  ASSERT_TRUE(other.tryLock(0));
  start();
  EXPECT_TRUE(state_->recoveryProtected());
  EXPECT_EQ(state_->recoveryStatus(), "Another Kolo process owns this event; close it before editing or saving");
  EXPECT_FALSE(access_->refresh(false));
  kolo_core_add_singer(core(), "Intruder");
  access_->save(false);
  EXPECT_EQ(saved(), before);
}

TEST_F(Saving, QuitSavesTheShow) {
  kolo_core_add_singer(core(), "Last");
  stop();
  EXPECT_EQ(saved().value("singers").toArray().at(0).toObject().value("name").toString(), "Last");
}

}  // namespace
}  // namespace kolo::qtquick
