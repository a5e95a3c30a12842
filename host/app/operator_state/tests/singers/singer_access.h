// A fresh operator state in a data root of its own, with a core to hold a
// rotation, for the singer account, request and management tests.
#pragma once

#include "operator_state/operator_state.h"
#include "operator_state/queue_state.h"
#include "work_queue/media_work_queue.h"
#include "singer_store/remote_singer_store.h"

#include "api/kolo_core.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void setVenue(const QString& id, const QString& name) {
    state_.settings_.profileSelection.selectedDJVenueId = id;
    state_.settings_.profileSelection.activeDJVenueName = name;
  }
  void setStatus(const QString& text) { state_.status_.status = text; }
  QVariantMap venueSingerRecords() const { return state_.rows_.venueSingerRecords; }
  void refreshPublishedState() { state_.refreshPublishedState(); }
  quint64 libraryRevision() const { return state_.libraryRevision_; }
  void setLibraryRevision(quint64 revision) { state_.libraryRevision_ = revision; }
  QHash<QString, QJsonObject> requestBodies() const { return state_.remoteQueue_.payloads; }
  void setMediaIndexing(bool indexing) { state_.libraryState_.mediaIndexing = indexing; }
  QJsonObject stateReply() const { return remoteStateJson(state_.remoteStateSnapshot()); }
  QueueDurationState& durations() { return state_.durations_; }
  QString durationProbePath() const { return state_.durationProbePath_; }
  void loadNextQueueDuration() { state_.loadNextQueueDuration(); }
  KoloMediaWorkQueue& workQueue() {
    if (!state_.mediaWorkQueue_) state_.mediaWorkQueue_ = std::make_unique<KoloMediaWorkQueue>();
    return *state_.mediaWorkQueue_;
  }

 private:
  KoloQtQuickOperatorState& state_;
};

class SingerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    QSettings().clear();
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
  }
  void TearDown() override {
    access_.reset();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  kolo_core* core() const { return state_->coreHandle(); }
  KoloRemoteSingerStore store() const { return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()); }
  QJsonObject document() const { return store().readDocument(); }
  static QJsonObject json(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }
  int addSong(const QString& title, const QString& artist = QStringLiteral("Artist")) {
    const QByteArray path = QStringLiteral("/media/%1.mp3").arg(title).toUtf8();
    return kolo_core_add_song(core(), path.constData(), title.toUtf8().constData(), artist.toUtf8().constData(),
                              "mp3");
  }
  QByteArray storeBytes() const {
    QFile file(KoloRemoteSingerStore::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
};

}  // namespace kolo::qtquick
