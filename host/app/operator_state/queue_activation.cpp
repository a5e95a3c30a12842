// Loading a queued song into playback, asking first when another
// performance is loaded.
#include "operator_state/operator_state.h"

#include "library/queue_requests.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {

int KoloQtQuickOperatorState::queueIndexOfEntry(int queueId) const {
  if (!core_ || queueId < 1) return -1;
  for (int i = 0; i < kolo_core_queue_count(core_.get()); ++i)
    if (kolo_core_queue_entry_id(core_.get(), i) == queueId) return i;
  return -1;
}

void KoloQtQuickOperatorState::activateQueueEntry(int index) { requestQueueActivation(index, false); }

void KoloQtQuickOperatorState::playQueueEntryNow(int index) { requestQueueActivation(index, true); }

void KoloQtQuickOperatorState::requestQueueActivation(int index, bool autoplay) {
  if (!ensureEventEditable() || index < 0 || index >= kolo_core_queue_count(core_.get())) return;
  kolo_core* core = core_.get();
  const int queueId = kolo_core_queue_entry_id(core, index);
  const int singerId = kolo_core_queue_entry_singer_id(core, index);
  const int songId = kolo_core_queue_entry_song_id(core, index);
  if (playback_.currentPath.isEmpty()) {
    activateQueueEntryNow(queueId, singerId, songId, autoplay);
    return;
  }
  pendingActivation_.setQueueEntry(queueId, singerId, songId, autoplay, playback_.currentPath,
                                   kolo_core_current_singer_id(core));
  status_.status = QStringLiteral("Confirm loading queued song");
  emit queueActivationConfirmationRequested(
      QStringLiteral("The current performance will return to the front of the queue and will not be marked completed."));
  emit changed();
}

void KoloQtQuickOperatorState::activateQueueEntryNow(int queueId, int singerId, int songId, bool autoplay) {
  writeSessionTraceEvent(QStringLiteral("playback.load"), {{QStringLiteral("queueId"), queueId},
                                                          {QStringLiteral("singerId"), singerId},
                                                          {QStringLiteral("autoplay"), autoplay}});
  if (!ensureEventEditable()) return;
  const auto activated =
      kolo::library::activateQueueEntry(core_.get(), queueId, singerId, songId, !settings_.playback.queueRemovesLoadedSongs,
                                        edits_.queuedAtTimes, queueClock());
  if (!activated.loaded) {
    status_.status = QStringLiteral("The queue changed. Nothing was loaded.");
    refreshPublishedState();
    return;
  }
  // A load cannot be undone.
  resetOperatorHistory();
  loaded_ = LoadedPerformance{};
  loaded_.loaded = true;
  loaded_.pending = true;
  loaded_.reloadMedia = true;
  playback_.positionMilliseconds = 0;
  if (!autoplay) {
    status_.status = QStringLiteral("Loaded queued song");
  } else if (kolo_core_play(core_.get())) {
    loaded_.started = true;
    status_.status = QStringLiteral("Playing queued song");
  } else {
    status_.status = QStringLiteral("Loaded queued song but could not start playback");
  }
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::confirmQueueActivation() {
  const bool songList = pendingActivation_.hasSongList();
  if (core_ && pendingActivation_.matches(playback_.currentPath, kolo_core_current_singer_id(core_.get()))) {
    if (songList) {
      const auto songs = pendingActivation_.takeSongList();
      queueSongIdsForSinger(songs.songIds, songs.singerId, true, songs.option, true);
    } else {
      const auto entry = pendingActivation_.takeQueueEntry();
      activateQueueEntryNow(entry.entryId, entry.singerId, entry.songId, entry.playNow);
    }
    return;
  }
  pendingActivation_.clear();
  setStatusText(QStringLiteral("The queue or current performance changed. Nothing was loaded."));
}

void KoloQtQuickOperatorState::cancelQueueActivation() {
  pendingActivation_.clear();
  setStatusText(QStringLiteral("Load queued song cancelled"));
}

}  // namespace kolo::qtquick
