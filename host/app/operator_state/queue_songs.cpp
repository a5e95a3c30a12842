// Queueing songs for singers: a library song, a song dropped before a queue
// row, a list with an optional immediate load, and dropped media files.
#include "operator_state/operator_state.h"

#include "library/queue_requests.h"
#include "queue/dropped_songs.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {

namespace {

const QString kActivationQuestion =
    QStringLiteral("The current performance will return to the front of the queue and will not be marked completed.");

}  // namespace

std::function<qint64()> KoloQtQuickOperatorState::queueClock() const {
  return [this] { return nowEpochMilliseconds(); };
}

void KoloQtQuickOperatorState::queueSongIdsForSinger(const QList<int>& songIds, int singerId, bool playNow,
                                                     bool closeLibraryAfter, bool confirmed) {
  writeSessionTraceEvent(QStringLiteral("queue.add.request"), {{QStringLiteral("songs"), int(songIds.size())},
                                                              {QStringLiteral("singerId"), singerId},
                                                              {QStringLiteral("playNow"), playNow}});
  if (!ensureEventEditable() || songIds.isEmpty()) return;
  const int singerIndex = singerIndexOfId(singerId);
  if (singerIndex < 0) {
    setStatusText(QStringLiteral("The selected singer is no longer available"));
    return;
  }
  if (playNow && !confirmed && !playback_.currentPath.isEmpty()) {
    pendingActivation_.setSongList(songIds, singerId, closeLibraryAfter, playback_.currentPath,
                                   kolo_core_current_singer_id(core_.get()));
    status_.status = QStringLiteral("Confirm playing selected song");
    emit queueActivationConfirmationRequested(kActivationQuestion);
    emit changed();
    return;
  }
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  const auto queued =
      kolo::library::enqueueSongsForSinger(core_.get(), songIds, singerId, edits_.queuedAtTimes, queueClock());
  if (queued.queuedCount == 0) {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not queue selected songs");
    refreshPublishedState();
    return;
  }
  rows_.selectedSingerIndex = singerIndex;
  writeSessionTraceEvent(QStringLiteral("queue.add.result"),
                         {{QStringLiteral("queued"), queued.queuedCount}, {QStringLiteral("singerId"), singerId}});
  commitQueueEdit(queued.queuedCount == 1 ? QStringLiteral("Queue song") : QStringLiteral("Queue songs"));
  status_.status = QStringLiteral("Queued %1 song%2")
                       .arg(queued.queuedCount)
                       .arg(queued.queuedCount == 1 ? QString() : QStringLiteral("s"));
  if (playNow) {
    const int index = queueIndexOfEntry(queued.firstNewEntryId);
    activateQueueEntryNow(queued.firstNewEntryId, singerId, kolo_core_queue_entry_song_id(core_.get(), index), true);
  }
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::queueSongById(int songId, int singerIndex) {
  if (!ensureEventEditable() || singerIndex < 0 || singerIndex >= singerCount()) return;
  if (kolo_core_song_index(core_.get(), songId) < 0) {
    setStatusText(QStringLiteral("The song is no longer available"));
    return;
  }
  const int singerId = singerIdAt(singerIndex);
  if (deferDuplicateQueueIfNeeded({songId}, singerId, false, false)) return;
  queueSongIdsForSinger({songId}, singerId, false, false, false);
}

void KoloQtQuickOperatorState::queueSongBefore(int songId, int targetQueueIndex) {
  if (!ensureEventEditable() || targetQueueIndex < 0 || targetQueueIndex >= kolo_core_queue_count(core_.get())) return;
  const int singerId = kolo_core_queue_entry_singer_id(core_.get(), targetQueueIndex);
  const int beforeId = kolo_core_queue_entry_id(core_.get(), targetQueueIndex);
  if (settings_.playback.safetyMode && kolo::library::isDuplicateQueueSong(core_.get(), songId, singerId)) {
    holdDuplicateQueueAction([this, songId, singerId, beforeId] { queueSongIdBeforeNow(songId, singerId, beforeId); },
                             QStringLiteral("This song is already queued, loaded, or was recently performed. "
                                            "Queue it here anyway?"));
    return;
  }
  queueSongIdBeforeNow(songId, singerId, beforeId);
}

void KoloQtQuickOperatorState::queueSongIdBeforeNow(int songId, int singerId, int beforeQueueId) {
  if (!ensureEventEditable()) return;
  const int beforeIndex = queueIndexOfEntry(beforeQueueId);
  if (beforeIndex < 0 || kolo_core_queue_entry_singer_id(core_.get(), beforeIndex) != singerId) {
    setStatusText(QStringLiteral("The queue changed. No song was added."));
    return;
  }
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  const auto placed = kolo::library::queueSongBeforeEntry(core_.get(), songId, singerId, beforeQueueId,
                                                         edits_.queuedAtTimes, queueClock());
  if (placed.queued) {
    selectSingerById(singerId);
    commitQueueEdit(QStringLiteral("Queue song at position"));
    status_.status = QStringLiteral("Queued song at the selected position");
  } else {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not queue the song at that position");
  }
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::addSongsToSinger(const QVariantList& paths, int singerIndex) {
  if (!ensureEventEditable() || singerIndex < 0 || singerIndex >= singerCount()) return;
  const int singerId = singerIdAt(singerIndex);
  edits_.importingDroppedSongs = true;
  setStatusText(QStringLiteral("Checking imported media..."));
  kolo_core* core = core_.get();
  runMediaCheck(
      [core, paths, extensions = kolo::queue::importExtensions(), stop = stopCheck()] {
        // Song text files are recognised once playback can read them.
        return kolo::queue::importDroppedSongFiles(core, paths, extensions, {}, stop);
      },
      [this, singerId](const QVariantMap& result) { addSongsToSingerCompletion(result, singerId); },
      KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::addSongsToSingerCompletion(const QVariantMap& result, int singerId) {
  edits_.importingDroppedSongs = false;
  QList<int> songIds;
  for (const QVariant& id : result.value(QStringLiteral("songIds")).toList()) songIds.append(id.toInt());
  if (songIds.isEmpty()) {
    status_.status = QStringLiteral("No supported songs were added");
    refreshPublishedState();
    return;
  }
  if (!deferDuplicateQueueIfNeeded(songIds, singerId, false, false))
    queueSongIdsForSinger(songIds, singerId, false, false, false);
}

}  // namespace kolo::qtquick
