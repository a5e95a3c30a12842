// The karaoke transport: start, pause, resume, stop and finish of the live
// performance, and the mirror of the core's current entry.
#include "operator_state/operator_state.h"

#include "decoded_audio/tap_pacing.h"
#include "trace/session_trace.h"
#include "transport/primary_control.h"

#include "api/kolo_core.h"

#include <QJsonObject>

namespace kolo::qtquick {

namespace {

bool isPlaying(const QString& status) { return status == QLatin1String("playing"); }
bool isStopped(const QString& status) { return status == QLatin1String("stopped"); }

}  // namespace

qint64 KoloQtQuickOperatorState::transportNow() const {
  return playback_.clock ? playback_.clock() : monotonicMilliseconds();
}

void KoloQtQuickOperatorState::traceTransportAction(const QString& name) {
  writeSessionTraceEvent(name, {{QStringLiteral("playback"), playbackStatus()},
                                {QStringLiteral("queue"), int(rows_.queueRows.size())},
                                {QStringLiteral("selected"), rows_.selectedSingerIndex}});
}

void KoloQtQuickOperatorState::handOverFromMusic() { fadeOutFillerForKaraoke(); }

// The pause badge is set in place so the row model need not be rebuilt.
void KoloQtQuickOperatorState::markLiveSingerBadge() {
  const int live = kolo_core_current_singer_id(core_.get());
  const QString badge = isPlaying(playbackStatus()) ? QStringLiteral("LIVE") : QStringLiteral("PAUSED");
  for (QVariant& value : rows_.singerRows) {
    QVariantMap row = value.toMap();
    if (row.value(QStringLiteral("id")).toInt() != live) continue;
    if (row.value(QStringLiteral("badge")).toString() != badge) {
      row.insert(QStringLiteral("badge"), badge);
      value = row;
      ++rows_.singerRowsRevision;
    }
    break;
  }
  refreshWaitEstimates();
}

void KoloQtQuickOperatorState::moveLiveSingerToBottom(const QString& label) {
  kolo_core* core = core_.get();
  const int live = kolo_core_current_singer_id(core);
  const int count = kolo_core_singer_count(core);
  if (live <= 0 || count <= 1 || kolo_core_singer_id(core, count - 1) == live) return;
  const int selected = selectedSingerId();
  if (beginQueueEdit()) {
    if (kolo_core_move_singer_before(core, live, 0)) commitQueueEdit(label);
    else abortQueueEdit();
  }
  selectSingerById(selected);
}

// Position, CD+G frame and players together, as a seek moves them.
void KoloQtQuickOperatorState::rewindPlayback(double positionMilliseconds) {
  deferredSeekTimer_->stop();
  playback_.pendingSeekMilliseconds = 0;
  playback_.positionMilliseconds = positionMilliseconds;
  loaded_.audienceProgress = 0;
  requestCdgFrame(positionMilliseconds);
  emit seekRequested(positionMilliseconds);
  emit playbackProgressChanged();
}

void KoloQtQuickOperatorState::playPause() {
  traceTransportAction(QStringLiteral("operator.playPause"));
  if (!core_) return;
  kolo_core* core = core_.get();
  QString state = playbackStatus();
  const bool paused = state == QLatin1String("paused");
  if (isPlaying(state) || (paused && loaded_.started && !loaded_.completed)) {
    if (isPlaying(state)) {
      kolo_core_pause(core);
    } else if (!kolo_core_play(core)) {
      return;
    }
    if (paused) handOverFromMusic();
    status_.status = isPlaying(playbackStatus()) ? QStringLiteral("Playback resumed") : QStringLiteral("Playback paused");
    scheduleRecoveryAutosave();
    refreshPlaybackControls();
    markLiveSingerBadge();
    return;
  }
  if (!ensureEventEditable()) return;
  if (isStopped(state) && loaded_.replacementQueueEntryId > 0) {
    const int id = loaded_.replacementQueueEntryId;
    loaded_.replacementQueueEntryId = 0;
    if (const int index = queueIndexOfEntry(id); index >= 0)
      activateQueueEntryNow(id, kolo_core_queue_entry_singer_id(core, index), kolo_core_queue_entry_song_id(core, index),
                            false);
    state = playbackStatus();
  }
  // A finished performance is left to the advance below, which records it in
  // the history; a direct load would put it back in the queue instead.
  if (isStopped(state) && !loaded_.completed && selectedSingerReadyForPlayback()) {
    const QVariantMap preview = selectedSingerPreview();
    if (preview.value(QStringLiteral("playing")).toBool()) {
      loaded_.pending = true;
      loaded_.completed = false;
    }
    const int queueId = preview.value(QStringLiteral("actionQueueId")).toInt();
    if (queueId > 0 && queueId != currentQueueEntryIdFor(kolo_core_current_singer_id(core))) {
      if (const int index = queueIndexOfEntry(queueId); index >= 0)
        activateQueueEntryNow(queueId, kolo_core_queue_entry_singer_id(core, index),
                              kolo_core_queue_entry_song_id(core, index), false);
      state = playbackStatus();
    }
  }
  const bool advance =
      kolo_core_current_song_id(core) <= 0 || (isStopped(state) && !loaded_.pending) || loaded_.completed;
  if (advance && !advanceRotation()) {
    status_.status = QStringLiteral("No eligible singer has a queued song");
    // Skipped singers may have moved.
    refreshPublishedState();
    return;
  }
  // The state read before the advance decides the rewind.
  const bool rewind = isStopped(state);
  const bool startedBefore = loaded_.started;
  if (rewind)
    rewindPlayback(kolo::transport::startPosition(settings_.playback.karaokeSkipSeconds, playback_.playWindow));
  if (!kolo_core_play(core)) {
    status_.status = QStringLiteral("Queue a song before playback");
    emit changed();
    return;
  }
  if (rewind) playback_.performanceStartedAt = transportNow();
  loaded_.pending = false;
  loaded_.started = true;
  loaded_.completed = false;
  if (!startedBefore && settings_.playback.moveSingerToBottomWhenLive)
    moveLiveSingerToBottom(QStringLiteral("Move live singer to bottom"));
  handOverFromMusic();
  status_.status = QStringLiteral("Playback started");
  scheduleRecoveryAutosave();
  refreshPlaybackControls();
  refreshPublishedState();
}

void KoloQtQuickOperatorState::stopPlayback() {
  traceTransportAction(QStringLiteral("operator.stopPlayback"));
  if (!core_) return;
  const int live = kolo_core_current_singer_id(core_.get());
  kolo_core_stop(core_.get());
  if (live > 0) selectSingerById(live);
  loaded_.pending = true;
  loaded_.completed = false;
  playback_.performanceStartedAt = -1;
  playback_.lastProgressAt = transportNow();
  rewindPlayback(kolo::transport::startPosition(settings_.playback.karaokeSkipSeconds, playback_.playWindow));
  status_.status = QStringLiteral("Playback stopped");
  scheduleRecoveryAutosave();
  refreshPlaybackControls();
  refreshPublishedState();
  startFillerBetweenSingers();
}

void KoloQtQuickOperatorState::finishCurrentPlayback() {
  if (!core_) return;
  finishPerformance(kolo_core_current_song_id(core_.get()) < 1 ? QStringLiteral("No current playback")
                                                              : QStringLiteral("Playback finished"));
}

// The history entry is written by the advance the next start makes.
void KoloQtQuickOperatorState::finishPerformance(const QString& message) {
  if (!core_) return;
  kolo_core_stop(core_.get());
  loaded_.pending = false;
  if (loaded_.started && !loaded_.completed) {
    if (!settings_.playback.moveSingerToBottomWhenLive)
      moveLiveSingerToBottom(QStringLiteral("Complete singer rotation"));
    loaded_.completed = true;
  }
  playback_.lastProgressAt = transportNow();
  rewindPlayback(0);
  status_.status = message;
  scheduleRecoveryAutosave();
  refreshPlaybackControls();
  refreshPublishedState();
  startFillerBetweenSingers();
}

// The performance flags stay: the next start advances past the failed song.
void KoloQtQuickOperatorState::reportPlaybackError(const QString& message) {
  writeSessionTraceEvent(QStringLiteral("playback.error"), {});
  if (core_) kolo_core_stop(core_.get());
  const QString trimmed = message.trimmed();
  status_.status = trimmed.isEmpty() ? QStringLiteral("Could not play the selected media")
                                     : QStringLiteral("Playback error: %1").arg(trimmed);
  refreshPublishedState();
}

void KoloQtQuickOperatorState::syncPlaybackState() {
  if (!core_) return;
  kolo_core* core = core_.get();
  playback_.currentSinger = coreText(kolo_core_current_singer_name(core));
  playback_.currentTitle = coreText(kolo_core_current_title(core));
  playback_.currentArtist = coreText(kolo_core_current_artist(core));
  const bool current = kolo_core_current_song_id(core) > 0;
  const QString path = current ? coreText(kolo_core_current_path(core)) : QString();
  const QString cdgPath = current ? coreText(kolo_core_current_cdg_path(core)) : QString();
  const bool reload = loaded_.reloadMedia || path != playback_.currentPath || cdgPath != playback_.currentCdgPath;
  playback_.currentPath = path;
  playback_.currentCdgPath = cdgPath;
  if (reload) {
    loaded_.reloadMedia = false;
    resetLyricsSync();
    activateCurrentMediaBufferForPath(playback_.currentPath);
    prepareLyricTimeline();
  }
  const QString state = playbackStatus();
  if (state != playback_.syncedStatus) {
    writeSessionTraceEvent(QStringLiteral("playback.state"),
                           {{QStringLiteral("from"), playback_.syncedStatus}, {QStringLiteral("to"), state}});
    playback_.syncedStatus = state;
  }
  prepareCdgRenderer();
}

}  // namespace kolo::qtquick
