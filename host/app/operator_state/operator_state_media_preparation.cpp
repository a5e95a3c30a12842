// The current song plays from memory: its audio copy from the cache or a
// read, karaoke ZIP and UltraStar preparations, the reads ahead of upcoming
// songs, and what a failed preparation clears.
#include "operator_state/operator_state.h"

#include "decoded_audio/tap_pacing.h"
#include "media_read/bounded_media_read.h"
#include "media_preparation/preload_candidates.h"
#include "media_preparation/ultrastar_preparation.h"
#include "music/preload_budget.h"
#include "recovery/recovery_snapshot.h"
#include "trace/session_trace.h"
#include "transport/playback_paths.h"

#include "api/kolo_core.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>

namespace kolo::qtquick {

namespace {

constexpr int kPreparationErrorLimit = 2048;

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

bool cancelled(const PreparationCancel& token) { return token && token->load(); }

void cancel(PreparationCancel& token) {
  if (token) token->store(true);
  token.reset();
}

QString lowerSuffix(const QString& path) { return QFileInfo(path).suffix().toLower(); }

// Audio read ahead or for the song being loaded: read within the bound, then
// decoded once before it is trusted.
QVariantMap readAndQualifyAudio(const QString& path, const PreparationCancel& token) {
  if (cancelled(token)) return {{QStringLiteral("cancelled"), true}};
  const QVariantMap read = readPreparedAudioFile(path, kPreparedAudioByteBound, token);
  if (!read.value(QStringLiteral("ok")).toBool()) return read;
  return qualifyPreparedAudio(read.value(QStringLiteral("bytes")).toByteArray(), token);
}

}  // namespace

// The in-memory copy.

QUrl KoloQtQuickOperatorState::currentMediaUrl() const {
  const QString& path = playback_.currentPath;
  if (path.isEmpty()) return {};
  if (kolo::transport::isVideoMediaPath(path) && currentCdgPath().isEmpty()) return QUrl::fromLocalFile(path);
  return currentMediaDevice() ? QUrl::fromLocalFile(path) : QUrl();
}

QIODevice* KoloQtQuickOperatorState::currentMediaDevice() const {
  const QString& path = playback_.currentPath;
  if (path.isEmpty() || (kolo::transport::isVideoMediaPath(path) && currentCdgPath().isEmpty())) return nullptr;
  const bool ours = media_.bufferPath == path || media_.bufferPath == QFileInfo(path).absoluteFilePath();
  return ours && media_.bufferDevice && media_.bufferDevice->isOpen() ? media_.bufferDevice : nullptr;
}

QString KoloQtQuickOperatorState::currentCdgPath() const {
  if (media_.installedPreparation && !media_.installedPreparation->graphicsPath.isEmpty())
    return media_.installedPreparation->graphicsPath;
  return playback_.currentCdgPath;
}

void KoloQtQuickOperatorState::setCurrentMediaBuffer(const QString& path, const QByteArray& bytes) {
  QBuffer* previous = media_.bufferDevice;
  media_.bufferPath = path;
  media_.bufferBytes = bytes;
  // The device holds its own share of the bytes, so replacing them never
  // changes what an old device still reads.
  media_.bufferDevice = new QBuffer(this);
  media_.bufferDevice->setData(bytes);
  media_.bufferDevice->open(QIODevice::ReadOnly);
  emit currentMediaSourceChanged();
  if (previous) previous->deleteLater();
}

void KoloQtQuickOperatorState::clearCurrentMediaBuffer() {
  QBuffer* previous = media_.bufferDevice;
  media_.bufferPath.clear();
  media_.bufferBytes.clear();
  media_.bufferDevice = nullptr;
  emit currentMediaSourceChanged();
  if (previous) {
    previous->close();
    previous->deleteLater();
  }
}

void KoloQtQuickOperatorState::clearMediaPreparationError() {
  if (media_.error.isEmpty()) return;
  media_.error.clear();
  emit mediaPreparationErrorChanged();
}

void KoloQtQuickOperatorState::failMediaPreparation(const QString& reason) {
  cancel(media_.preparationCancel);
  cancel(media_.pendingToken);
  media_.pendingPath.clear();
  media_.archiveInPreparation.clear();
  media_.ultraStarInPreparation.clear();
  media_.installedPreparation.reset();
  if (lyrics_.cancel) lyrics_.cancel->store(true);
  ++lyrics_.generation;
  clearLyricTimeline();
  resetCdgState();
  clearCurrentMediaBuffer();
  playback_.playWindow = {};
  media_.error = (reason.isEmpty() ? QStringLiteral("Unable to prepare audio") : reason).left(kPreparationErrorLimit);
  setStatusText(media_.error);
  kolo_core_stop(core_.get());
  emit lyricTimelineChanged();
  emit cdgFrameChanged();
  emit mediaPreparationErrorChanged();
  refreshPublishedState();
}

// Loading the current song.

void KoloQtQuickOperatorState::activateCurrentMediaBufferForPath(const QString& path) {
  cancel(media_.pendingToken);
  media_.pendingPath.clear();
  // A package still being staged for the previous song stops at its next check.
  cancel(media_.preparationCancel);
  media_.archiveInPreparation.clear();
  media_.ultraStarInPreparation.clear();
  media_.installedPreparation.reset();
  clearMediaPreparationError();
  playback_.playWindow = {};
  const QString suffix = lowerSuffix(path);
  if (suffix == QStringLiteral("zip")) return prepareArchivePlayback(path);
  if (suffix == QStringLiteral("txt")) return prepareUltraStarPlayback(path);
  if (path.trimmed().isEmpty()) return clearCurrentMediaBuffer();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (absolute.isEmpty() || (playback_.currentCdgPath.isEmpty() && kolo::transport::isVideoMediaPath(absolute)))
    return clearCurrentMediaBuffer();

  if (media_.bufferPath == absolute && media_.bufferDevice && media_.bufferDevice->isOpen()) {
    const QByteArray bytes = media_.bufferBytes;
    setCurrentMediaBuffer(absolute, bytes);
    writeSessionTraceEvent(QStringLiteral("media.preload.activate"),
                           {{QStringLiteral("path"), fileNameOf(absolute)},
                            {QStringLiteral("bytes"), double(bytes.size())},
                            {QStringLiteral("source"), QStringLiteral("active-rewind")}});
    return;
  }
  if (media_.cache.contains(absolute)) {
    const QByteArray bytes = media_.cache.bytes(absolute);
    setCurrentMediaBuffer(absolute, bytes);
    writeSessionTraceEvent(QStringLiteral("media.preload.activate"),
                           {{QStringLiteral("path"), fileNameOf(absolute)},
                            {QStringLiteral("bytes"), double(bytes.size())},
                            {QStringLiteral("source"), QStringLiteral("preload")},
                            {QStringLiteral("cached"), int(media_.cache.order().size())}});
    return;
  }
  clearCurrentMediaBuffer();
  writeSessionTraceEvent(QStringLiteral("media.preload.miss"), {{QStringLiteral("path"), fileNameOf(absolute)}});
  auto token = std::make_shared<std::atomic_bool>(false);
  media_.pendingPath = absolute;
  media_.pendingToken = token;
  runMediaCheck([absolute, token] { return readAndQualifyAudio(absolute, token); },
                [this, absolute, token](const QVariantMap& result) { finishPreloadActivation(absolute, token, result); },
                KoloMediaWorkQueue::WaitedLane, token);
}

void KoloQtQuickOperatorState::finishPreloadActivation(const QString& path, const PreparationCancel& token,
                                                       const QVariantMap& result) {
  if (token != media_.pendingToken || path != media_.pendingPath ||
      path != QFileInfo(playback_.currentPath).absoluteFilePath())
    return;
  media_.pendingToken.reset();
  media_.pendingPath.clear();
  if (cancelled(token) || result.value(QStringLiteral("cancelled")).toBool()) return;
  if (result.value(QStringLiteral("ok")).toBool()) {
    const QByteArray bytes = result.value(QStringLiteral("bytes")).toByteArray();
    setCurrentMediaBuffer(path, bytes);
    writeSessionTraceEvent(QStringLiteral("media.preload.activate"),
                           {{QStringLiteral("path"), fileNameOf(path)},
                            {QStringLiteral("bytes"), double(bytes.size())},
                            {QStringLiteral("source"), QStringLiteral("active-load")}});
    return;
  }
  QString reason = result.value(QStringLiteral("reason")).toString();
  if (reason.isEmpty()) reason = result.value(QStringLiteral("error")).toString();
  if (reason.isEmpty()) reason = QStringLiteral("Unable to read audio");
  failMediaPreparation(reason);
}

// Reading ahead.

qint64 KoloQtQuickOperatorState::mediaPreloadNow() const {
  return media_.now ? media_.now() : monotonicMilliseconds();
}

void KoloQtQuickOperatorState::scheduleQueuedMediaPreloads(const QStringList& paths) {
  rows_.preloadCandidates = paths;
  const QueuedPreloadCandidates candidates = queuedPreloadCandidates(paths, kQueuedPreloadLimit);
  media_.candidates = candidates.list;
  media_.candidateSet = candidates.set;
  for (auto it = media_.inFlight.begin(); it != media_.inFlight.end();) {
    if (media_.candidateSet.contains(it.key())) {
      ++it;
      continue;
    }
    it.value()->store(true);
    media_.pendingReads.remove(it.key());
    it = media_.inFlight.erase(it);
  }
  for (auto it = media_.failures.begin(); it != media_.failures.end();)
    it = media_.candidateSet.contains(it.key()) ? std::next(it) : media_.failures.erase(it);
  const QStringList cached = media_.cache.order();
  for (const QString& path : cached)
    if (!media_.candidateSet.contains(path)) media_.cache.evict(path);

  const qint64 now = mediaPreloadNow();
  for (const QString& path : media_.candidates) {
    if (media_.cache.contains(path) || media_.pendingReads.contains(path)) continue;
    if (const auto failed = media_.failures.constFind(path);
        failed != media_.failures.cend() && !preloadRetryDue(failed.value(), now))
      continue;
    if (path == media_.bufferPath && !media_.bufferBytes.isEmpty()) {
      media_.cache.store(path, media_.bufferBytes);
      continue;
    }
    if (!reserveMediaPreloadBudget(kolo::music::kKaraokePreloadKind)) break;
    auto token = std::make_shared<std::atomic_bool>(false);
    media_.inFlight.insert(path, token);
    media_.pendingReads.insert(path);
    runMediaCheck([path, token] { return readAndQualifyAudio(path, token); },
                  [this, path, token](const QVariantMap& result) { mediaPreloadCompletion(path, token, result); },
                  KoloMediaWorkQueue::SpeculativeLane, token);
  }
}

void KoloQtQuickOperatorState::mediaPreloadCompletion(const QString& path, const PreparationCancel& token,
                                                      const QVariantMap& result) {
  kolo::music::releaseMediaPreloadStep(fillerPreloads_.budget, kolo::music::kKaraokePreloadKind);
  if (media_.inFlight.value(path) != token) return;
  media_.inFlight.remove(path);
  media_.pendingReads.remove(path);
  const bool ok = result.value(QStringLiteral("ok")).toBool();
  if (ok && media_.candidateSet.contains(path))
    media_.cache.store(path, result.value(QStringLiteral("bytes")).toByteArray());
  else if (!ok && !result.value(QStringLiteral("cancelled")).toBool())
    media_.failures.insert(path, mediaPreloadNow());
  writeSessionTraceEvent(QStringLiteral("media.preload.result"),
                         {{QStringLiteral("path"), fileNameOf(path)},
                          {QStringLiteral("ok"), ok},
                          {QStringLiteral("cached"), int(media_.cache.order().size())}});
  QTimer::singleShot(0, this, [this] {
    if (!shuttingDown_.load()) scheduleQueuedMediaPreloads(rows_.preloadCandidates);
  });
}

// Packages: karaoke ZIP and UltraStar.

void KoloQtQuickOperatorState::installPreparedMedia(const QString& path, const QByteArray& bytes) {
  setCurrentMediaBuffer(path, bytes);
}

void KoloQtQuickOperatorState::prepareArchivePlayback(const QString& path) {
  media_.installedPreparation.reset();
  clearCurrentMediaBuffer();
  cancel(media_.preparationCancel);
  media_.archiveInPreparation = path;
  auto token = std::make_shared<std::atomic_bool>(false);
  media_.preparationCancel = token;
  auto preparation = std::make_shared<KoloZipPreparation>();
  QJsonObject expected = currentArchiveIdentity(core_.get()).value(QStringLiteral("members")).toObject();
  if (expected.isEmpty() && path == media_.savedArchivePath) expected = media_.savedArchiveMembers;
  runMediaCheck([path, token, expected, preparation] { return readArchiveAudio(path, token, expected, *preparation); },
                [this, path, token, preparation](const QVariantMap& result) {
                  finishArchivePreparation(path, token, preparation, result);
                },
                KoloMediaWorkQueue::WaitedLane, token);
}

void KoloQtQuickOperatorState::finishArchivePreparation(const QString& path, const PreparationCancel& token,
                                                        const std::shared_ptr<KoloZipPreparation>& preparation,
                                                        const QVariantMap& result) {
  if (cancelled(token) || token != media_.preparationCancel || playback_.currentPath != path) return;
  media_.preparationCancel.reset();
  media_.archiveInPreparation.clear();
  if (result.contains(QStringLiteral("error"))) return failMediaPreparation(result.value(QStringLiteral("error")).toString());
  if (!result.value(QStringLiteral("ok")).toBool()) return;
  media_.installedPreparation = preparation;
  installPreparedMedia(path, result.value(QStringLiteral("bytes")).toByteArray());
  prepareCdgRenderer();
  emit changed();
}

QJsonObject KoloQtQuickOperatorState::currentArchiveRecoveryRecord() const {
  const QJsonObject fromCore = currentArchiveIdentity(core_.get());
  if (!fromCore.isEmpty())
    return {{QStringLiteral("path"), playback_.currentPath}, {QStringLiteral("members"), fromCore.value(QStringLiteral("members"))}};
  if (media_.installedPreparation && media_.bufferPath == playback_.currentPath)
    return {{QStringLiteral("path"), playback_.currentPath},
            {QStringLiteral("members"), inspectedMemberIdentity(media_.installedPreparation->inspection)}};
  if (!playback_.currentPath.isEmpty() && playback_.currentPath == media_.savedArchivePath &&
      !media_.savedArchiveMembers.isEmpty())
    return {{QStringLiteral("path"), playback_.currentPath}, {QStringLiteral("members"), media_.savedArchiveMembers}};
  return {};
}

void KoloQtQuickOperatorState::readSavedArchiveRecord(const QJsonObject& document) {
  const QJsonObject record = document.value(QStringLiteral("currentArchive")).toObject();
  media_.savedArchivePath = record.value(QStringLiteral("path")).toString();
  media_.savedArchiveMembers = record.value(QStringLiteral("members")).toObject();
}

void KoloQtQuickOperatorState::prepareUltraStarPlayback(const QString& path) {
  clearCurrentMediaBuffer();
  media_.ultraStarInPreparation = path;
  cancel(media_.preparationCancel);
  auto token = std::make_shared<std::atomic_bool>(false);
  media_.preparationCancel = token;
  runMediaCheck([path, token] { return prepareUltraStarTask(path, token); },
                [this, path, token](const QVariantMap& result) { finishUltraStarPreparation(path, token, result); },
                KoloMediaWorkQueue::WaitedLane, token);
}

void KoloQtQuickOperatorState::finishUltraStarPreparation(const QString& path, const PreparationCancel& token,
                                                          const QVariantMap& result) {
  if (cancelled(token) || token != media_.preparationCancel || playback_.currentPath != path) return;
  media_.preparationCancel.reset();
  media_.ultraStarInPreparation.clear();
  if (result.contains(QStringLiteral("error"))) return failMediaPreparation(result.value(QStringLiteral("error")).toString());
  if (!result.value(QStringLiteral("ok")).toBool()) return;
  playback_.playWindow.startMilliseconds = result.value(QStringLiteral("startMs")).toDouble();
  playback_.playWindow.endMilliseconds = result.value(QStringLiteral("endMs"), -1.0).toDouble();
  installPreparedMedia(path, result.value(QStringLiteral("bytes")).toByteArray());
  const auto& window = playback_.playWindow;
  double position = std::max(playback_.positionMilliseconds, window.startMilliseconds);
  if (window.hasEnd() && window.startMilliseconds <= window.endMilliseconds)
    position = std::min(position, window.endMilliseconds);
  playback_.positionMilliseconds = position;
  emit restorePlaybackPositionRequested(position);
}

}  // namespace kolo::qtquick
