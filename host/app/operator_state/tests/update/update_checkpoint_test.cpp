// Update readiness, the session checkpoint and the data snapshot, driven on a
// real operator state with its own data root, settings and portable file.
#include "operator_state/operator_state.h"

#include "testing/process_events.h"
#include "update_snapshot/update_snapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QLockFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  bool& autosaving() { return state_.session_.autosaving; }
  bool& restoreRunning() { return state_.edits_.sessionRestoreRunning; }
  bool& importingSongs() { return state_.edits_.importingDroppedSongs; }
  bool& queueMediaCheck() { return state_.rows_.queueMediaCheckRunning; }
  QString& deckA() { return state_.music_.fillerDeckAStatus; }
  bool& deckTransition() { return state_.music_.transitionInProgress; }
  uint64_t submittedTicket() const { return state_.recoverySave_.latestSubmittedTicket; }
  void protect() { state_.session_.recoveryProtected = true; }
  // A job that stays in flight until `release` is set.
  void startMediaJob(std::shared_ptr<std::atomic_bool> release) {
    state_.runMediaCheck(
        [release] {
          while (!release->load()) QThread::msleep(1);
          return QVariantMap();
        },
        [](const QVariantMap&) {}, KoloQtQuickOperatorState::Lane::GeneralLane);
  }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

mode_t modeOf(const QString& path) {
  struct stat info {};
  ::lstat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 07777;
}

using kolo::testing::processEventsUntil;

class UpdateCheckpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    const QString root = QFileInfo(root_.path()).canonicalFilePath();
    dataRoot_ = root + "/data";
    ASSERT_TRUE(QDir().mkpath(dataRoot_));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/config");
    QCoreApplication::setOrganizationName("KoloTest");
    QCoreApplication::setApplicationName(QString("Update%1").arg(++serial_));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", dataRoot_.toUtf8());
    qputenv("KOLO_PORTABLE_SETTINGS_PATH", (root + "/portable/kolo.json").toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
    ASSERT_TRUE(processEventsUntil([&] { return state_->outstandingTaskCount() == 0; }));
  }
  void TearDown() override {
    access_.reset();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
    qunsetenv("KOLO_PORTABLE_SETTINGS_PATH");
  }

  QString portablePath() const { return qEnvironmentVariable("KOLO_PORTABLE_SETTINGS_PATH"); }

  QTemporaryDir root_;
  QString dataRoot_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
  static inline int serial_ = 0;
};

TEST_F(UpdateCheckpointTest, EachReasonIsReachedThroughTheStatesFacts) {
  const QString wait = "Wait for the session operation to finish before updating";
  const QString stop = "Stop karaoke, both Music decks, and Soundboard before updating";
  const struct {
    const char* name;
    std::function<void(OperatorStateTestAccess&, bool)> set;
    QString reason;
  } cases[] = {
      {"restore running", [](auto& a, bool on) { a.restoreRunning() = on; }, wait},
      {"songs importing", [](auto& a, bool on) { a.importingSongs() = on; }, wait},
      {"queue check", [](auto& a, bool on) { a.queueMediaCheck() = on; }, wait},
      {"deck written Idle", [](auto& a, bool on) { a.deckA() = on ? "Idle" : "idle"; }, stop},
      {"deck transition", [](auto& a, bool on) { a.deckTransition() = on; }, stop},
  };
  EXPECT_EQ(state_->updateBlockReason().toStdString(), "");
  for (const auto& c : cases) {
    c.set(*access_, true);
    EXPECT_EQ(state_->updateBlockReason().toStdString(), c.reason.toStdString()) << c.name;
    c.set(*access_, false);
    EXPECT_EQ(state_->updateBlockReason().toStdString(), "") << c.name;
  }

  auto release = std::make_shared<std::atomic_bool>(false);
  access_->startMediaJob(release);
  EXPECT_EQ(state_->updateBlockReason().toStdString(), wait.toStdString()) << "a media job in flight";
  release->store(true);
  ASSERT_TRUE(processEventsUntil([&] { return state_->outstandingTaskCount() == 0; }));

  access_->protect();
  EXPECT_EQ(state_->updateBlockReason().toStdString(), "Resolve the protected saved session before updating");
  state_->shutdown();
  EXPECT_EQ(state_->updateBlockReason().toStdString(), "Kolo is already closing");
}

TEST_F(UpdateCheckpointTest, AnotherProcessHoldingTheEventLeavesNoWriter) {
  state_.reset();
  QLockFile other(dataRoot_ + "/event-recovery.json.lock");
  ASSERT_TRUE(other.tryLock(0));
  KoloQtQuickOperatorState state;
  EXPECT_EQ(state.updateBlockReason().toStdString(), "The session writer is unavailable");
}

TEST_F(UpdateCheckpointTest, AnIdleShowIsSavedByExactlyThisWrite) {
  for (const bool autosaving : {false, true}) {
    access_->autosaving() = autosaving;
    const uint64_t before = access_->submittedTicket();
    QString message = "stale";
    ASSERT_TRUE(state_->saveSessionForUpdate(&message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    EXPECT_GT(access_->submittedTicket(), before);
    EXPECT_EQ(access_->autosaving(), autosaving) << "the mark returns to what it was";
    EXPECT_TRUE(QFileInfo::exists(dataRoot_ + "/event-recovery.json"));
    EXPECT_TRUE(QFileInfo::exists(portablePath()));

    // The writer's queued completion of the same ticket changes nothing.
    QSignalSpy changes(state_.get(), &KoloQtQuickOperatorState::recoveryStateChanged);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(changes.count(), 0);
  }
  access_->autosaving() = false;
}

TEST_F(UpdateCheckpointTest, RefusalsStopBeforeAnythingIsWritten) {
  access_->protect();
  ASSERT_TRUE(QFile::remove(portablePath()));
  QString message;
  EXPECT_FALSE(state_->saveSessionForUpdate(&message));
  EXPECT_EQ(message.toStdString(), "Resolve the protected saved session before updating");
  EXPECT_FALSE(QFileInfo::exists(portablePath())) << "no settings written";
  EXPECT_FALSE(state_->saveSessionForUpdate()) << "the message is optional";
}

TEST_F(UpdateCheckpointTest, UnwritablePortableSettingsStopBeforeTheSessionSave) {
  ASSERT_TRUE(QDir(QFileInfo(portablePath()).path()).removeRecursively());
  QFile blocker(QFileInfo(portablePath()).path());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the portable folder should be";
  const uint64_t before = access_->submittedTicket();
  QString message;
  EXPECT_FALSE(state_->saveSessionForUpdate(&message));
  EXPECT_EQ(message.toStdString(), "Could not persist settings for this update");
  EXPECT_EQ(access_->submittedTicket(), before);
}

TEST_F(UpdateCheckpointTest, AFailedWriteReportsTheWritersOwnMessage) {
  ASSERT_TRUE(state_->saveSessionForUpdate());
  // A folder where the recovery file goes: the writer cannot replace it.
  const QString recovery = dataRoot_ + "/event-recovery.json";
  ASSERT_TRUE(QFile::remove(recovery));
  ASSERT_TRUE(QDir().mkpath(recovery + "/blocked"));
  QString message;
  EXPECT_FALSE(state_->saveSessionForUpdate(&message));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_NE(message.toStdString(), "Could not save the session for this update");
}

TEST_F(UpdateCheckpointTest, PreparationKeepsAPrivateVerifiableSnapshot) {
  QSettings().setValue("updates/channel", "stable");
  QString folder = "stale";
  QString message;
  ASSERT_TRUE(state_->prepareUpdateDataSnapshot(&folder, &message)) << message.toStdString();
  EXPECT_EQ(QFileInfo(folder).path(), dataRoot_ + "/update-data-snapshots");
  EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("prepared-"));
  EXPECT_EQ(modeOf(folder), 0700u);
  const QStringList files{"event-recovery.json", "portable-settings.json", "profile-security.kolo",
                          "qt-settings.bin",     "receipt.json",           "source-locations.json"};
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
  for (const QString& name : files) EXPECT_EQ(modeOf(folder + "/" + name), 0600u) << name.toStdString();

  const QJsonObject locations = QJsonDocument::fromJson([&] {
                                  QFile file(folder + "/source-locations.json");
                                  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                                }()).object();
  EXPECT_EQ(locations.value("eventRecovery"), dataRoot_ + "/event-recovery.json");
  EXPECT_EQ(locations.value("sessionHistory"), dataRoot_ + "/session-history");
  EXPECT_EQ(locations.value("qtSettings").toObject().value("fileName"), QSettings().fileName());

  QFile component(folder + "/portable-settings.json");
  ASSERT_TRUE(component.open(QIODevice::ReadWrite));
  const char first = component.read(1).at(0);
  component.seek(0);
  component.write(QByteArray(1, static_cast<char>(first ^ 1)));
  component.close();
  EXPECT_FALSE(kolo::update_snapshot::validateUpdateSnapshot(folder, state_->appVersion(), message));
  EXPECT_EQ(message.toStdString(), "Update snapshot component hash differs");

  EXPECT_FALSE(state_->prepareUpdateDataSnapshot(nullptr, &message)) << "no output path, nothing done";
}

// No profile has a password here: the strict save still writes the store.
TEST_F(UpdateCheckpointTest, TheStrictSaveWritesTheSecurityStoreItSnapshots) {
  ASSERT_TRUE(QFile::remove(state_->profileSecurityFilePath()) || !QFileInfo::exists(state_->profileSecurityFilePath()));
  QString folder;
  QString message;
  EXPECT_TRUE(state_->prepareUpdateDataSnapshot(&folder, &message)) << message.toStdString();
  EXPECT_TRUE(QFileInfo::exists(folder + "/profile-security.kolo"));
}

}  // namespace
}  // namespace kolo::qtquick
