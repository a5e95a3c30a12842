// Reaches the operator state's song media and CD+G members for the media tests.
#pragma once

#include "operator_state/operator_state.h"

#include "cdg/cdg_image_provider.h"
#include "testing/process_events.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  void loadSong(const QString& path, const QString& cdgPath = {}) {
    state_.playback_.currentPath = path;
    state_.playback_.currentCdgPath = cdgPath;
    state_.activateCurrentMediaBufferForPath(path);
  }
  MediaPreparationState& media() { return state_.media_; }
  CdgPlaybackState& cdg() { return state_.cdg_; }
  KoloCdgPlayback* cdgPlayback() { return state_.cdgPlayback_; }
  void schedulePreloads(const QStringList& paths) { state_.scheduleQueuedMediaPreloads(paths); }
  void acceptCdgFrame(KoloCdgPlayback::Frame frame) { state_.acceptCdgFrame(std::move(frame)); }
  void prepareCdgRenderer() { state_.prepareCdgRenderer(); }
  void requestCdgFrame(double milliseconds) { state_.requestCdgFrame(milliseconds); }
  void prepareLyricTimeline() { state_.prepareLyricTimeline(); }
  void updateQueuedPreview(const QVariantMap& record) { state_.updateQueuedPreview(record); }
  QJsonObject archiveRecord() const { return state_.currentArchiveRecoveryRecord(); }
  void readSavedArchiveRecord(const QJsonObject& document) { state_.readSavedArchiveRecord(document); }
  double playWindowStart() const { return state_.playback_.playWindow.startMilliseconds; }
  double playWindowEnd() const { return state_.playback_.playWindow.endMilliseconds; }

 private:
  KoloQtQuickOperatorState& state_;
};

using kolo::testing::processEventsUntil;

}  // namespace kolo::qtquick
