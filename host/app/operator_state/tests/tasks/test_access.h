// Reaches the operator state's private submit operation and members for the
// background task tests.
#pragma once

#include "operator_state/operator_state.h"

#include "song_index/song_index_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  void runMediaCheck(KoloMediaWorkQueue::Work work, KoloMediaWorkQueue::Completion completion,
                     KoloMediaWorkQueue::Lane lane, KoloMediaWorkQueue::CancelFlag cancel = {}) {
    state_.runMediaCheck(std::move(work), std::move(completion), lane, std::move(cancel));
  }
  void requestHardwareDiagnostics() { state_.requestHardwareDiagnostics(); }
  void setMediaFolder(const QString& folder) { state_.settings_.mediaFolders.mediaFolder = folder; }
  void setMediaIndexing(bool indexing) { state_.libraryState_.mediaIndexing = indexing; }
  KoloSongIndexController* songIndex() { return state_.songIndex_.get(); }
  QList<QVariantMap> pendingRequestLog() const { return state_.networkLog_.records(); }

 private:
  KoloQtQuickOperatorState& state_;
};

// Processes events until `done` holds or five seconds pass.
template <class Condition>
bool processEventsUntil(Condition done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace kolo::qtquick
