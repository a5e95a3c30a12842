// Song lengths of the queued files, learned one at a time by a silent media
// player from an in-memory copy, and the singers' wait estimates.
#include "operator_state/operator_state.h"

#include "media_read/bounded_media_read.h"
#include "queue/wait_estimates.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace kolo::qtquick {

namespace {

// Self-check runs on generated media learn no lengths unless they ask to.
bool probesStoreUnknown() {
  return !qEnvironmentVariableIsEmpty("KOLO_UI_SMOKE_DATA_ROOT") &&
         qEnvironmentVariableIsEmpty("KOLO_REAL_MEDIA_SMOKE") && qEnvironmentVariableIsEmpty("KOLO_WORKFLOW_SMOKE");
}

}  // namespace

QString KoloQtQuickOperatorState::rotationQueueDurationText() const {
  return kolo::queue::queueTotalDurationText(durations_.rotationQueueDurationSeconds);
}

QString KoloQtQuickOperatorState::queueEntryDurationText(const QString& path) const {
  return kolo::queue::queueEntryDurationText(durations_.cache.value(path));
}

qint64 KoloQtQuickOperatorState::queueDurationTotalMilliseconds() const {
  qint64 total = 0;
  if (!core_) return total;
  for (int i = 0; i < kolo_core_queue_count(core_.get()); ++i)
    total += std::max<qint64>(durations_.cache.value(coreText(kolo_core_queue_entry_path(core_.get(), i))), 0);
  return total;
}

void KoloQtQuickOperatorState::stopDurationProbePlayer() {
  durationProbePath_.clear();
  durationProbePlayer_->stop();
  durationProbePlayer_->setSourceDevice(nullptr);
  durationProbeBuffer_->close();
  durations_.probeBytes.clear();
}

void KoloQtQuickOperatorState::scheduleQueueDurationProbes() {
  QList<std::pair<int, QString>> entries;
  for (int i = 0, n = core_ ? kolo_core_queue_count(core_.get()) : 0; i < n; ++i)
    entries.append({kolo_core_queue_entry_id(core_.get(), i), coreText(kolo_core_queue_entry_path(core_.get(), i))});
  const QString signature = kolo::queue::queueSignature(entries);
  if (signature == durations_.queueSignature) return;
  writeSessionTraceEvent(QStringLiteral("duration.queue"), {{QStringLiteral("queuedPaths"), int(entries.size())},
                                                           {QStringLiteral("generation"), durations_.generation}});
  durations_.queueSignature = signature;
  ++durations_.generation;
  stopDurationProbePlayer();
  durations_.probeList.clear();
  for (const auto& [id, path] : entries)
    if (!path.isEmpty() && !durations_.cache.contains(path) && !durations_.probeList.contains(path))
      durations_.probeList.append(path);
  durations_.rotationQueueDurationSeconds = double(queueDurationTotalMilliseconds()) / 1000.0;
  loadNextQueueDuration();
}

void KoloQtQuickOperatorState::loadNextQueueDuration() {
  if (!durationProbePath_.isEmpty() || isShuttingDown()) return;
  if (probesStoreUnknown()) {
    for (const QString& path : std::exchange(durations_.probeList, {})) {
      durations_.cache.insert(path, 0);
      ++durations_.revision;
    }
    return;
  }
  if (durations_.probeList.isEmpty()) return;
  const QString path = durations_.probeList.takeFirst();
  durationProbePath_ = path;
  const qint64 generation = ++durations_.generation;
  writeSessionTraceEvent(QStringLiteral("duration.begin"), {{QStringLiteral("generation"), generation},
                                                           {QStringLiteral("pending"), int(durations_.probeList.size())},
                                                           {QStringLiteral("extension"), QFileInfo(path).suffix()}});
  // A refusal from a full lane arrives as a failed read, which still ends the probe.
  auto cancel = std::make_shared<std::atomic_bool>(false);
  runMediaCheck([path, cancel] { return readMediaFileBounded(path, kMediaReadByteBound, cancel); },
                [this, generation, path](const QVariantMap& result) { applyDurationProbeRead(result, generation, path); },
                KoloMediaWorkQueue::GeneralLane, cancel);
}

void KoloQtQuickOperatorState::applyDurationProbeRead(const QVariantMap& result, qint64 generation, const QString& path) {
  if (generation != durations_.generation || path != durationProbePath_) return;
  if (!result.value(QStringLiteral("ok")).toBool()) {
    finishDurationProbe(0);
    return;
  }
  durations_.probeBytes = result.value(QStringLiteral("bytes")).toByteArray();
  durationProbeBuffer_->close();
  durationProbeBuffer_->setBuffer(&durations_.probeBytes);
  durationProbeBuffer_->open(QIODevice::ReadOnly);
  durationProbePlayer_->setSourceDevice(durationProbeBuffer_, QUrl::fromLocalFile(path));
  // A player that never reports ends the probe after five seconds.
  finishQueueDurationProbe(0, 5000);
}

// Settles the running probe after `delayMs` with the larger of `durationMs`
// and the player's length, unless another probe has begun by then.
void KoloQtQuickOperatorState::finishQueueDurationProbe(double durationMs, int delayMs) {
  if (durationProbePath_.isEmpty()) return;
  const qint64 generation = durations_.generation;
  const QString path = durationProbePath_;
  QTimer::singleShot(delayMs, this, [this, generation, path, durationMs] {
    if (generation != durations_.generation || path != durationProbePath_) return;
    finishDurationProbe(std::max<qint64>(std::llround(durationMs), durationProbePlayer_->duration()));
  });
}

void KoloQtQuickOperatorState::finishDurationProbe(qint64 milliseconds) {
  if (durationProbePath_.isEmpty()) return;
  writeSessionTraceEvent(QStringLiteral("duration.finish"), {{QStringLiteral("generation"), durations_.generation},
                                                            {QStringLiteral("milliseconds"), milliseconds}});
  ++durations_.generation;
  durations_.cache.insert(durationProbePath_, std::max<qint64>(milliseconds, 0));
  ++durations_.revision;
  stopDurationProbePlayer();
  durations_.rotationQueueDurationSeconds = double(queueDurationTotalMilliseconds()) / 1000.0;
  emit changed();
  loadNextQueueDuration();
}

// The estimate tick: rebuilt only when one of its inputs changed, published
// only when the rows differ.
void KoloQtQuickOperatorState::refreshWaitEstimates() {
  QueueDurationState::EstimateInputs snapshot;
  snapshot.currentPath = playback_.currentPath;
  snapshot.completed = loaded_.completed;
  snapshot.currentSingerId = core_ ? kolo_core_current_singer_id(core_.get()) : 0;
  snapshot.durationMs = loaded_.durationMilliseconds;
  snapshot.positionSeconds = qint64(playback_.positionMilliseconds / 1000.0);
  snapshot.singerRowsRevision = rows_.singerRowsRevision;
  snapshot.queueRowsRevision = rows_.queueRowsRevision;
  snapshot.historyRevision = core_ ? kolo_core_history_revision(core_.get()) : 0;
  snapshot.durationRevision = durations_.revision;
  snapshot.enteredRotationRevision = rows_.enteredRotationRevision;
  if (durations_.estimateInputs == snapshot) return;
  durations_.estimateInputs = snapshot;

  kolo::queue::EstimateInputs in;
  in.singerRows = rows_.singerRows;
  for (const QVariant& value : rows_.queueRows) {
    const QVariantMap row = value.toMap();
    const int singer = row.value(QStringLiteral("singerId")).toInt();
    if (!in.firstQueuedPath.contains(singer)) in.firstQueuedPath.insert(singer, row.value(QStringLiteral("path")).toString());
  }
  for (int i = 0, n = core_ ? kolo_core_history_count(core_.get()) : 0; i < n; ++i) {
    const int singer = kolo_core_history_entry_singer_id(core_.get(), i);
    const double playedAt = kolo_core_history_entry_played_at(core_.get(), i);
    if (!in.lastPlayedSeconds.contains(singer) || in.lastPlayedSeconds.value(singer) < playedAt)
      in.lastPlayedSeconds.insert(singer, playedAt);
  }
  in.addedAt = edits_.singerAddedAtTimes;
  in.durations = durations_.cache;
  in.live = isCurrentPerformanceLoaded();
  in.currentSingerId = snapshot.currentSingerId;
  in.playbackDurationMs = loaded_.durationMilliseconds;
  in.playbackPositionMs = playback_.positionMilliseconds;
  in.currentPath = playback_.currentPath;
  const QVariantList rows = kolo::queue::nextWaitEstimates(in);
  if (rows == rows_.publishedSingerRows) return;
  rows_.publishedSingerRows = rows;
  singerRowModel_.setRows(rows);
  emit singerRowsChanged();
}

}  // namespace kolo::qtquick
