// Reaches the operator state's edit state for the singer and queue tests,
// and a core event to edit: songs, a data root of its own, a fixed clock.
#pragma once

#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  QueueEditState& edits() { return state_.edits_; }
  QueueRowsState& rows() { return state_.rows_; }
  LoadedPerformance& loaded() { return state_.loaded_; }
  kolo::records::SingerStatusMap& singerStates() { return state_.settings_.singerStates; }
  // Saved settings may outlive a test; each starts from the defaults.
  void useDefaultQueueSettings() {
    auto& playback = state_.settings_.playback;
    playback.titleCaseSingerNames = true;
    playback.autoOpenSongPickerAfterSingerAdd = false;
    playback.queueRemovesLoadedSongs = true;
    playback.singerRotationInsertMode = QStringLiteral("half");
    playback.safetyMode = true;
  }
  void setMediaIndexing(bool indexing) { state_.libraryState_.mediaIndexing = indexing; }
  void setTitleCase(bool on) { state_.settings_.playback.titleCaseSingerNames = on; }
  void setAutoOpenPicker(bool on) { state_.settings_.playback.autoOpenSongPickerAfterSingerAdd = on; }
  void setDiagnostics(bool on) { state_.settings_.layout.diagnosticsEnabled = on; }
  const kolo::records::TimingMetrics& timings() const { return state_.timingStats_; }
  void refreshPublishedState() { state_.refreshPublishedState(); }
  QueueDurationState& durations() { return state_.durations_; }
  PlaybackValues& playback() { return state_.playback_; }
  void tickEstimates() { state_.refreshSingerRowTimes(); }
  void recordReveals(QList<QStringList>* calls) {
    state_.revealOpener_ = [calls](const QStringList& targets) { calls->append(targets); };
  }

 private:
  KoloQtQuickOperatorState& state_;
};

inline constexpr qint64 kTestNow = 1700000000000;

// A fresh operator state in a data root of its own, with a fixed clock.
class RotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    QSettings().clear();  // every test starts from the defaults
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
    access_->edits().epochMilliseconds = [] { return kTestNow; };
    access_->useDefaultQueueSettings();
  }
  void TearDown() override {
    access_.reset();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  kolo_core* core() const { return state_->coreHandle(); }
  int addSong(const QString& title) {
    const QByteArray path = QStringLiteral("/media/%1.mp3").arg(title).toUtf8();
    return kolo_core_add_song(core(), path.constData(), title.toUtf8().constData(), "Artist", "mp3");
  }
  QStringList singerNames() const {
    QStringList names;
    for (int i = 0; i < kolo_core_singer_count(core()); ++i)
      names.append(QString::fromUtf8(kolo_core_singer_name(core(), i)));
    return names;
  }
  int singerId(int index) const { return kolo_core_singer_id(core(), index); }
  QStringList stepLabels() {
    QStringList labels;
    for (const auto& step : access_->edits().undoSteps) labels.append(step.label);
    return labels;
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
};

}  // namespace kolo::qtquick
