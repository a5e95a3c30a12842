// CD+G of the current song: the renderer prepared on lane 0, screens asked
// for at most 30 times per second of song time, and only screens with enough
// drawn on them published under a changing address.
#include "operator_state/operator_state.h"

#include "cdg/cdg_frame_rules.h"
#include "operator_state/background_work.h"
#include "cdg/cdg_image_provider.h"
#include "trace/session_trace.h"

#include "media_handles/kolo_media_handles.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

namespace {

constexpr double kFirstRequestMilliseconds = 250.0;
constexpr qsizetype kPreviewCacheEntries = 24;

int64_t processMonotonicMilliseconds() {
  static QElapsedTimer timer = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return timer.elapsed();
}

}  // namespace

void KoloQtQuickOperatorState::resetCdgState() {
  if (cdg_.cancel) cdg_.cancel->store(true);
  cdg_.cancel.reset();
  ++cdg_.generation;
  cdg_.loadedPath.clear();
  cdg_.pendingPath.clear();
  cdg_.frameDataUrl.clear();
  cdg_.lastRequestedSlot = -1;
  cdg_.lastPublishedSerial = -1;
  if (cdgPlayback_) cdgPlayback_->clearRenderer();
  if (cdgImageProvider_) cdgImageProvider_->clear();
}

void KoloQtQuickOperatorState::prepareCdgRenderer() {
  if (shuttingDown_.load() || !media_.error.isEmpty() || !cdgPlayback_) return;
  const QString path = currentCdgPath();
  if (path == cdg_.loadedPath || (!cdg_.pendingPath.isEmpty() && cdg_.pendingPath == path)) return;
  resetCdgState();
  const uint64_t generation = cdg_.generation;
  auto token = std::make_shared<std::atomic_bool>(false);
  cdg_.cancel = token;
  cdg_.pendingPath = path;
  emit cdgFrameChanged();
  cdg_.stats = {};
  if (path.isEmpty()) return;
  auto holder = std::make_shared<PreparedCdgRenderer>();
  runMediaCheck([holder, path, token] { return kolo::qtquick::prepareCdgRenderer(holder, path, token); },
                [this, holder, path, generation](const QVariantMap& result) {
                  finishCdgPreparation(holder, path, generation, result);
                },
                KoloMediaWorkQueue::WaitedLane, token);
}

void KoloQtQuickOperatorState::finishCdgPreparation(const std::shared_ptr<PreparedCdgRenderer>& holder,
                                                    const QString& path, uint64_t generation,
                                                    const QVariantMap& result) {
  if (generation != cdg_.generation || currentCdgPath() != path) return;
  cdg_.pendingPath.clear();
  if (!result.value(QStringLiteral("loaded")).toBool()) return;
  recordTimingSample(QStringLiteral("Playback.CDGPrepare"), result.value(QStringLiteral("prepareMs")).toDouble(),
                     QStringLiteral("worker load and checkpoint preparation"));
  kolo_cdg_renderer* renderer = nullptr;
  {
    std::lock_guard lock(holder->mutex);
    renderer = holder->renderer.release();
  }
  if (!renderer) return;
  cdgPlayback_->setRenderer(CdgRendererRef(renderer, &kolo_cdg_renderer_free), generation);
  cdg_.loadedPath = path;
  requestCdgFrame(std::max(playback_.positionMilliseconds, kFirstRequestMilliseconds));
}

void KoloQtQuickOperatorState::requestCdgFrame(double positionMilliseconds) {
  if (!cdgPlayback_ || cdg_.loadedPath.isEmpty()) return;
  const double time =
      std::max((std::isfinite(positionMilliseconds) ? positionMilliseconds : 0.0) + cdg_.lyricsSyncMilliseconds, 0.0);
  const int slot = cdgSlotFor(time);
  if (slot == cdg_.lastRequestedSlot) return;
  if (cdgPlayback_->requestFrame(time, slot)) cdg_.lastRequestedSlot = slot;
}

void KoloQtQuickOperatorState::updatePresentationTime(double sourceMilliseconds) {
  if (shuttingDown_.load() || !std::isfinite(sourceMilliseconds)) return;
  const double time = std::max(sourceMilliseconds, 0.0);
  if (time != cdg_.presentationPositionMilliseconds) {
    cdg_.presentationPositionMilliseconds = time;
    emit presentationTimeChanged();
  }
  lyricProjection_.setSourceTime(cdg_.lyricsSyncMilliseconds + time);
  requestCdgFrame(time);
}

void KoloQtQuickOperatorState::acceptCdgFrame(KoloCdgPlayback::Frame frame) {
  if (shuttingDown_.load() || frame.generation != cdg_.generation || cdg_.loadedPath.isEmpty()) return;
  const bool changed = int64_t(frame.frameSerial) != cdg_.lastPublishedSerial;
  const bool publishable = changed && cdgImageProvider_ && cdgFramePublishable(frame);
  if (changed) cdg_.lastPublishedSerial = int64_t(frame.frameSerial);
  if (publishable) {
    cdgImageProvider_->setFrame(frame.image);
    cdg_.frameDataUrl =
        QStringLiteral("image://kolo-cdg/live/%1/%2").arg(frame.generation).arg(frame.frameSerial);
  }
  kolo::diagnostics::countCdgFrame(cdg_.stats, frame.renderMilliseconds, processMonotonicMilliseconds());
  recordTimingSample(QStringLiteral("Playback.CDGRender"), frame.renderMilliseconds,
                     QStringLiteral("worker decode and copy"));
  emit cdgFrameSampled();
  if (publishable) emit cdgFrameChanged();
}

void KoloQtQuickOperatorState::setLyricsSyncMilliseconds(int milliseconds) {
  if (currentCdgPath().isEmpty()) return;
  const int limit = lyricsSyncLimit();
  const int value = std::clamp(milliseconds, -limit, limit);
  if (value == cdg_.lyricsSyncMilliseconds) return;
  cdg_.lyricsSyncMilliseconds = value;
  ++cdg_.stats.syncChanges;
  if (cdgPlayback_) cdgPlayback_->invalidate();
  writeSessionTraceEvent(QStringLiteral("cdg.sync"),
                         {{QStringLiteral("offsetMs"), value},
                          {QStringLiteral("changes"), double(cdg_.stats.syncChanges)},
                          {QStringLiteral("playing"), playbackStatus() == QStringLiteral("playing")}});
  cdg_.lastRequestedSlot = -1;
  if (playbackStatus() != QStringLiteral("playing")) requestCdgFrame(playback_.positionMilliseconds);
  emit lyricsSyncChanged();
}

void KoloQtQuickOperatorState::resetLyricsSync() {
  cdg_.lastRequestedSlot = -1;
  cdg_.lyricsSyncMilliseconds = 0;
  emit lyricsSyncChanged();
}

// The queued song's preview: its texts at once, its CD+G still from lane 1.

void KoloQtQuickOperatorState::updateQueuedPreview(const QVariantMap& record) {
  rows_.queuedPreview = record;
  const QString title = record.value(QStringLiteral("title")).toString();
  const QString singer = record.value(QStringLiteral("singer")).toString();
  const QString cdgPath = record.value(QStringLiteral("cdgPath")).toString();
  if (title == cdg_.queuedPreviewTitle && singer == cdg_.queuedPreviewSinger && cdgPath == cdg_.queuedPreviewCdgPath &&
      (cdgPath.isEmpty() || !cdg_.queuedPreviewFrameDataUrl.isEmpty() || cdg_.pendingPreviewPath == cdgPath))
    return;
  if (cdg_.previewCancel) cdg_.previewCancel->store(true);
  auto token = std::make_shared<std::atomic_bool>(false);
  cdg_.previewCancel = token;
  cdg_.queuedPreviewTitle = title;
  cdg_.queuedPreviewSinger = singer;
  cdg_.queuedPreviewCdgPath = cdgPath;
  cdg_.queuedPreviewFrameDataUrl.clear();
  cdg_.pendingPreviewPath.clear();
  const uint64_t serial = ++cdg_.previewSerial;
  if (cdgPath.isEmpty()) {
    emit changed();
    return;
  }
  cdg_.pendingPreviewPath = cdgPath;
  runMediaCheck(
      [cdgPath, cache = cdg_.previewCache] {
        const QString key = cdgPreviewKey(cdgPath);
        const auto cached = cache.constFind(key);
        return QVariantMap{{QStringLiteral("key"), key},
                           {QStringLiteral("frame"), cached != cache.cend() ? *cached : renderCdgPreviewStill(cdgPath)}};
      },
      [this, cdgPath, serial](const QVariantMap& result) { finishQueuedPreviewStill(cdgPath, serial, result); },
      KoloMediaWorkQueue::GeneralLane, token);
}

void KoloQtQuickOperatorState::finishQueuedPreviewStill(const QString& path, uint64_t serial,
                                                       const QVariantMap& result) {
  if (serial != cdg_.previewSerial || path != cdg_.queuedPreviewCdgPath) return;
  cdg_.pendingPreviewPath.clear();
  const QString frame = result.value(QStringLiteral("frame")).toString();
  cdg_.queuedPreviewFrameDataUrl = frame;
  if (!frame.isEmpty()) {
    const QString key = result.value(QStringLiteral("key")).toString();
    cdg_.previewCache.insert(key, frame);
    cdg_.previewKeys.removeAll(key);
    cdg_.previewKeys.append(key);
    while (cdg_.previewKeys.size() > kPreviewCacheEntries) cdg_.previewCache.remove(cdg_.previewKeys.takeFirst());
  }
  emit changed();
}

}  // namespace kolo::qtquick
