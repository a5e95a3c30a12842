// Which performance plays next: the rotation turn, next and previous, and
// what the window shows about the live and the next performance.
#include "operator_state/operator_state.h"

#include "records/rotation_input.h"
#include "trace/session_trace.h"
#include "transport/primary_control.h"

#include "api/kolo_core.h"

#include <QJsonObject>
#include <QSet>

namespace kolo::qtquick {

kolo::transport::RotationTurn KoloQtQuickOperatorState::rotationPlan() const {
  if (!core_) return {};
  kolo_core* core = core_.get();
  QSet<qint32> withSongs;
  for (int i = 0, n = kolo_core_queue_count(core); i < n; ++i) withSongs.insert(kolo_core_queue_entry_singer_id(core, i));
  QList<qint32> order;
  const int singers = singerCount();
  order.reserve(singers);
  for (int i = 0; i < singers; ++i) order.append(kolo_core_singer_id(core, i));
  const auto records = kolo::records::rotationInputRows(order, withSongs, settings_.singerStates);
  const int live = kolo::transport::transportActive(playbackStatus()) ? kolo_core_current_singer_id(core) : 0;
  return kolo::transport::planRotationTurn(records, live);
}

bool KoloQtQuickOperatorState::advanceRotation() {
  if (!core_) return false;
  kolo_core* core = core_.get();
  const kolo::transport::RotationTurn turn = rotationPlan();
  if (turn.error != 0) {
    writeSessionTraceEvent(QStringLiteral("rotation.refused"), {{QStringLiteral("error"), int(turn.error)},
                                                                 {QStringLiteral("index"), qint64(turn.errorIndex)}});
    return false;
  }
  const int next = turn.nextSingerId;
  if (next > 0 && !kolo_core_advance_for_singer(core, next)) return false;
  if (next == 0 && turn.skippedSingerIds.isEmpty()) return false;
  // Skips alone are one undoable edit; an advance cannot be undone anyway.
  if (next == 0 && !beginQueueEdit()) return false;
  const int selected = selectedSingerId();
  for (const int skipped : turn.skippedSingerIds) {
    kolo_core_move_singer_before(core, skipped, 0);
    settings_.singerStates.insert(skipped, kolo::records::kStatusReady);
  }
  if (selected > 0) rows_.selectedSingerIndex = singerIndexOfId(selected);
  if (!turn.skippedSingerIds.isEmpty()) persistSettingsNow();
  if (next == 0) {
    commitQueueEdit(QStringLiteral("Skip singer turn"));
    return false;
  }
  loaded_ = LoadedPerformance{};
  loaded_.loaded = true;
  loaded_.pending = true;
  loaded_.reloadMedia = true;
  playback_.positionMilliseconds = 0;
  resetOperatorHistory();
  return true;
}

void KoloQtQuickOperatorState::nextPerformance() {
  traceTransportAction(QStringLiteral("operator.nextPerformance"));
  if (!ensureEventEditable()) return;
  const bool wasPlaying = playbackStatus() == QLatin1String("playing");
  if (advanceRotation()) {
    // Not rewound: the new song plays from where the player starts it.
    if (wasPlaying && kolo_core_play(core_.get())) loaded_.started = true;
    status_.status = QStringLiteral("Advanced to next performance");
  } else {
    status_.status = QStringLiteral("No next performance");
  }
  refreshPublishedState();
}

void KoloQtQuickOperatorState::previousPerformance() {
  if (!core_) return;
  const qint64 now = transportNow();
  const bool restartWindowOver = playback_.lastPreviousRestartAt < 0 || now - playback_.lastPreviousRestartAt > 3000;
  if (!playback_.currentPath.isEmpty() && playback_.positionMilliseconds > 1000 && restartWindowOver) {
    playback_.lastPreviousRestartAt = now;
    seekPlayback(0);
    status_.status = QStringLiteral("Restarted current song; press Previous again for history");
    emit changed();
    return;
  }
  if (!ensureEventEditable()) return;
  if (kolo_core_previous(core_.get())) {
    resetOperatorHistory();
    loaded_.replacementQueueEntryId = 0;
    loaded_.loaded = true;
    loaded_.pending = true;
    loaded_.started = false;
    loaded_.completed = false;
    loaded_.reloadMedia = true;
    status_.status = QStringLiteral("Returned to previous performance");
  } else {
    status_.status = QStringLiteral("No previous performance");
  }
  refreshPublishedState();
}

int KoloQtQuickOperatorState::currentQueueEntryIdFor(int singerId) const {
  if (!core_ || singerId <= 0 || playback_.currentPath.isEmpty()) return 0;
  kolo_core* core = core_.get();
  if (singerId != kolo_core_current_singer_id(core)) return 0;
  const int song = kolo_core_current_song_id(core);
  if (const int loadedId = loaded_.replacementQueueEntryId; loadedId > 0) {
    const int index = queueIndexOfEntry(loadedId);
    if (index >= 0 && kolo_core_queue_entry_singer_id(core, index) == singerId &&
        kolo_core_queue_entry_song_id(core, index) == song)
      return loadedId;
  }
  const QString cdgPath = coreText(kolo_core_current_cdg_path(core));
  for (int i = 0, n = kolo_core_queue_count(core); i < n; ++i) {
    if (kolo_core_queue_entry_singer_id(core, i) == singerId && kolo_core_queue_entry_song_id(core, i) == song &&
        coreText(kolo_core_queue_entry_path(core, i)) == playback_.currentPath &&
        coreText(kolo_core_queue_entry_cdg_path(core, i)) == cdgPath)
      return kolo_core_queue_entry_id(core, i);
  }
  return 0;
}

QStringList KoloQtQuickOperatorState::currentPerformanceSingers() const {
  QStringList singers;
  if (!core_) return singers;
  const QString name = coreText(kolo_core_current_singer_name(core_.get()));
  if (!name.isEmpty()) singers.append(name);
  const QVariantList partners = performersForQueueEntry(1, 0).value(QStringLiteral("partners")).toList();
  for (const QVariant& partner : partners) singers.append(partner.toMap().value(QStringLiteral("singer")).toString());
  return singers;
}

int KoloQtQuickOperatorState::nextReadySingerId() const {
  if (!core_) return 0;
  if (const int ready = kolo::transport::singerReadiness(rows_.singerRows); ready > 0) return ready;
  kolo_core* core = core_.get();
  QSet<int> queued;
  for (const QVariant& row : rows_.queueRows)
    if (const int id = row.toMap().value(QStringLiteral("singerId")).toInt(); id > 0) queued.insert(id);
  // A loaded, unfinished performance counts as a song of its singer.
  const bool loaded = kolo_core_current_song_id(core) > 0 && !playback_.currentPath.isEmpty() && !loaded_.completed;
  const int loadedSinger = loaded ? kolo_core_current_singer_id(core) : 0;
  for (int i = 0, n = singerCount(); i < n; ++i) {
    const int id = kolo_core_singer_id(core, i);
    if (id <= 0 || kolo::records::singerStatus(settings_.singerStates, id) != kolo::records::kStatusReady) continue;
    if (queued.contains(id) || id == loadedSinger) return id;
  }
  return 0;
}

bool KoloQtQuickOperatorState::selectedSingerReadyForPlayback() const {
  const int index = rows_.selectedSingerIndex;
  if (!core_ || index < 0 || index >= singerCount() || selectedSingerPreview().isEmpty()) return false;
  const int id = singerIdAt(index);
  if (id < 1) return false;
  if (kolo::transport::transportActive(playbackStatus())) return id == kolo_core_current_singer_id(core_.get());
  return id == nextReadySingerId();
}

}  // namespace kolo::qtquick
