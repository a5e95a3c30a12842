// Music tracks play from memory: the next tracks are read ahead into the
// preload cache, and a deck takes its track from its buffer, the cache or a read.
#include "operator_state/operator_state.h"

#include "decoded_audio/tap_pacing.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include "media_read/bounded_media_read.h"
#include "music/deck_model.h"
#include "music/sequencing.h"
#include "trace/session_trace.h"

namespace kolo::qtquick {

using namespace kolo::music;

namespace {

constexpr qint64 kPreloadRetryMilliseconds = 5000;
constexpr int kPreloadCandidateLimit = 16;

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }


}  // namespace

FillerDeckBuffer& KoloQtQuickOperatorState::fillerDeckBuffer(bool deckA) {
  return deckA ? fillerPreloads_.deckA : fillerPreloads_.deckB;
}

const FillerDeckBuffer& KoloQtQuickOperatorState::fillerDeckBuffer(bool deckA) const {
  return deckA ? fillerPreloads_.deckA : fillerPreloads_.deckB;
}

bool KoloQtQuickOperatorState::fillerDeckHoldsItsTrack(bool deckA) const {
  const FillerDeckBuffer& buffer = fillerDeckBuffer(deckA);
  const QString path = deckA ? fillerDeckAPath() : fillerDeckBPath();
  return !path.isEmpty() && buffer.device && buffer.device->isOpen() &&
         QFileInfo(path).absoluteFilePath() == buffer.path;
}

QIODevice* KoloQtQuickOperatorState::fillerDeckAMediaDevice() const {
  return fillerDeckHoldsItsTrack(true) ? fillerPreloads_.deckA.device : nullptr;
}

QIODevice* KoloQtQuickOperatorState::fillerDeckBMediaDevice() const {
  return fillerDeckHoldsItsTrack(false) ? fillerPreloads_.deckB.device : nullptr;
}

QUrl KoloQtQuickOperatorState::fillerDeckAMediaUrl() const {
  return fillerDeckHoldsItsTrack(true) ? QUrl::fromLocalFile(fillerDeckAPath()) : QUrl();
}

QUrl KoloQtQuickOperatorState::fillerDeckBMediaUrl() const {
  return fillerDeckHoldsItsTrack(false) ? QUrl::fromLocalFile(fillerDeckBPath()) : QUrl();
}

// Cache and budget.

void KoloQtQuickOperatorState::storeFillerPreload(const QString& path, const QByteArray& bytes) {
  fillerPreloads_.cache.store(path, bytes);
}

void KoloQtQuickOperatorState::evictFillerPreload(const QString& path) { fillerPreloads_.cache.evict(path); }

bool KoloQtQuickOperatorState::reserveMediaPreloadBudget(int kind) {
  QList<QByteArray> blocks;
  for (const QString& path : fillerPreloads_.cache.order()) blocks.append(fillerPreloads_.cache.bytes(path));
  for (const QString& path : media_.cache.order()) blocks.append(media_.cache.bytes(path));
  blocks.append(fillerPreloads_.deckA.bytes);
  blocks.append(fillerPreloads_.deckB.bytes);
  blocks.append(media_.bufferBytes);
  const qint64 cachedOfKind =
      kind == kMusicPreloadKind ? fillerPreloads_.cache.cachedBytes() : media_.cache.cachedBytes();
  return reserveMediaPreloadStep(fillerPreloads_.budget, kind, cachedOfKind, distinctMediaBytes(blocks));
}

void KoloQtQuickOperatorState::requestFillerPreloadRefresh() {
  if (shuttingDown_.load() || fillerPreloads_.refreshPending) return;
  fillerPreloads_.refreshPending = true;
  QTimer::singleShot(0, this, [this] {
    fillerPreloads_.refreshPending = false;
    if (!shuttingDown_.load()) scheduleFillerMediaPreloads();
  });
}

qint64 KoloQtQuickOperatorState::fillerPreloadNow() const {
  return fillerPreloads_.now ? fillerPreloads_.now() : monotonicMilliseconds();
}

// Preloading.

void KoloQtQuickOperatorState::scheduleFillerMediaPreloads() {
  FillerPreloadState& state = fillerPreloads_;
  const FillerPreloadCandidates candidates =
      fillerPreloadCandidates(settings_.filler.fillerTracks, fillerDeckAPath(), fillerDeckBPath(),
                              settings_.filler.fillerDeckAIndex, music_.fillerDeckBIndex, kPreloadCandidateLimit);
  state.wanted = candidates.seen;
  for (auto it = state.reads.begin(); it != state.reads.end();) {
    if (state.wanted.contains(it.key())) {
      ++it;
      continue;
    }
    it.value()->store(true);
    state.pending.remove(it.key());
    it = state.reads.erase(it);
  }
  for (auto it = state.failures.begin(); it != state.failures.end();)
    it = state.wanted.contains(it.key()) ? std::next(it) : state.failures.erase(it);
  const QStringList cached = state.cache.order();
  for (const QString& path : cached)
    if (!state.wanted.contains(path)) evictFillerPreload(path);

  const qint64 now = fillerPreloadNow();
  for (const QString& path : candidates.paths) {
    if (state.cache.contains(path) || state.pending.contains(path)) continue;
    if (const auto failed = state.failures.constFind(path);
        failed != state.failures.cend() && now - failed.value() < kPreloadRetryMilliseconds)
      continue;
    bool fromDeck = false;
    for (const FillerDeckBuffer* deck : {&state.deckA, &state.deckB}) {
      if (!fromDeck && path == deck->path && !deck->bytes.isEmpty()) {
        storeFillerPreload(path, deck->bytes);
        fromDeck = true;
      }
    }
    if (fromDeck) continue;
    if (!reserveMediaPreloadBudget(kMusicPreloadKind)) break;
    auto flag = std::make_shared<std::atomic_bool>(false);
    state.reads.insert(path, flag);
    state.pending.insert(path);
    runMediaCheck([path, flag] { return readMediaFileBounded(path, kMediaReadByteBound, flag); },
                  [this, path, flag](const QVariantMap& result) { finishFillerPreload(path, flag, result); },
                  KoloMediaWorkQueue::SpeculativeLane, flag);
  }
}

void KoloQtQuickOperatorState::finishFillerPreload(const QString& path, const std::shared_ptr<std::atomic_bool>& flag,
                                                   const QVariantMap& result) {
  FillerPreloadState& state = fillerPreloads_;
  releaseMediaPreloadStep(state.budget, kMusicPreloadKind);
  if (state.reads.value(path) == flag) {
    state.reads.remove(path);
    state.pending.remove(path);
    if (!flag->load() && state.wanted.contains(path)) {
      const bool ok = result.value(QStringLiteral("ok")).toBool();
      if (ok) {
        storeFillerPreload(path, result.value(QStringLiteral("bytes")).toByteArray());
        state.failures.remove(path);
        if (path == QFileInfo(fillerDeckAPath()).absoluteFilePath()) activateFillerMediaBufferForDeck(true, false);
        if (path == QFileInfo(fillerDeckBPath()).absoluteFilePath()) activateFillerMediaBufferForDeck(false, false);
      } else {
        state.failures.insert(path, fillerPreloadNow());
      }
      writeSessionTraceEvent(QStringLiteral("filler.preload.result"),
                             QJsonObject{{QStringLiteral("path"), fileNameOf(path)},
                                         {QStringLiteral("ok"), ok},
                                         {QStringLiteral("reason"), result.value(QStringLiteral("reason")).toString()},
                                         {QStringLiteral("cachedBytes"), state.cache.cachedBytes()}});
    }
  }
  requestFillerPreloadRefresh();
}

// Deck activation.

void KoloQtQuickOperatorState::holdFillerDeckBytes(bool deckA, const QString& path, const QByteArray& bytes) {
  FillerDeckBuffer& buffer = fillerDeckBuffer(deckA);
  buffer.path = path;
  buffer.bytes = bytes;
  if (!buffer.device) buffer.device = new QBuffer(this);
  buffer.device->close();
  // A read-only buffer over the shared array: no copy is made.
  buffer.device->setData(buffer.bytes);
  buffer.device->open(QIODevice::ReadOnly);
  emit fillerMediaSourceChanged(deckA);
}

void KoloQtQuickOperatorState::releaseFillerDeckBytes(bool deckA) {
  FillerDeckBuffer& buffer = fillerDeckBuffer(deckA);
  buffer.path.clear();
  buffer.bytes.clear();
  if (buffer.device) {
    buffer.device->close();
    buffer.device->setData(QByteArray());
  }
  emit fillerMediaSourceChanged(deckA);
}

void KoloQtQuickOperatorState::activateFillerMediaBufferForDeck(bool deckA, bool restart) {
  FillerDeckBuffer& buffer = fillerDeckBuffer(deckA);
  const QString path = deckA ? fillerDeckAPath() : fillerDeckBPath();
  if (buffer.activationToken) buffer.activationToken->store(true);
  buffer.activationToken.reset();
  buffer.activationPath.clear();
  if (path.trimmed().isEmpty()) return releaseFillerDeckBytes(deckA);
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const QString letter = fillerDeckLetter(deckA);
  if (absolute == buffer.path && buffer.device && buffer.device->isOpen()) {
    if (restart) {
      buffer.device->seek(0);
      emit fillerMediaSourceChanged(deckA);
    }
    writeSessionTraceEvent(QStringLiteral("filler.preload.activate"),
                           QJsonObject{{QStringLiteral("deck"), letter},
                                       {QStringLiteral("path"), fileNameOf(absolute)},
                                       {QStringLiteral("bytes"), buffer.bytes.size()},
                                       {QStringLiteral("source"), QStringLiteral("active-rewind")}});
    return;
  }
  if (fillerPreloads_.cache.contains(absolute)) {
    holdFillerDeckBytes(deckA, absolute, fillerPreloads_.cache.bytes(absolute));
    writeSessionTraceEvent(QStringLiteral("filler.preload.activate"),
                           QJsonObject{{QStringLiteral("deck"), letter},
                                       {QStringLiteral("path"), fileNameOf(absolute)},
                                       {QStringLiteral("bytes"), buffer.bytes.size()},
                                       {QStringLiteral("source"), QStringLiteral("preload")},
                                       {QStringLiteral("cached"), fillerPreloads_.cache.order().size()}});
    return;
  }
  releaseFillerDeckBytes(deckA);
  writeSessionTraceEvent(QStringLiteral("filler.preload.miss"),
                         QJsonObject{{QStringLiteral("deck"), letter}, {QStringLiteral("path"), fileNameOf(absolute)}});
  auto flag = std::make_shared<std::atomic_bool>(false);
  buffer.activationPath = absolute;
  buffer.activationToken = flag;
  runMediaCheck([absolute, flag] { return readMediaFileBounded(absolute, kMediaReadByteBound, flag); },
                [this, deckA, absolute, flag](const QVariantMap& result) {
                  finishFillerActivation(deckA, absolute, flag, result);
                },
                KoloMediaWorkQueue::WaitedLane, flag);
}

void KoloQtQuickOperatorState::finishFillerActivation(bool deckA, const QString& absolute,
                                                      const std::shared_ptr<std::atomic_bool>& flag,
                                                      const QVariantMap& result) {
  FillerDeckBuffer& buffer = fillerDeckBuffer(deckA);
  const QString current = deckA ? fillerDeckAPath() : fillerDeckBPath();
  if (buffer.activationToken != flag || buffer.activationPath != absolute ||
      QFileInfo(current).absoluteFilePath() != absolute)
    return;
  buffer.activationToken.reset();
  buffer.activationPath.clear();
  if (!flag->load() && result.value(QStringLiteral("ok")).toBool()) {
    holdFillerDeckBytes(deckA, absolute, result.value(QStringLiteral("bytes")).toByteArray());
    writeSessionTraceEvent(QStringLiteral("filler.preload.activate"),
                           QJsonObject{{QStringLiteral("deck"), fillerDeckLetter(deckA)},
                                       {QStringLiteral("path"), fileNameOf(absolute)},
                                       {QStringLiteral("bytes"), buffer.bytes.size()},
                                       {QStringLiteral("source"), QStringLiteral("active-load")}});
    return;
  }
  const QString reason = result.value(QStringLiteral("reason")).toString();
  reportFillerError(deckA, QStringLiteral("Could not load media without disk streaming: %1")
                               .arg(reason.isEmpty() ? QStringLiteral("read") : reason));
}

}  // namespace kolo::qtquick
