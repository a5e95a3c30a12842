#include "common_cache/common_cache_controller.h"

#include "creation_log/creation_log.h"

#include "handles/kolo_core_handles.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kolo::qtquick {

struct CommonCacheBuildJob {
  std::shared_ptr<kolo_common_cache_snapshot> snapshot;
  qint64 serial = 0;
  qint64 generation = 0;
  int wordLimit = 0;
  int songCount = 0;
  QElapsedTimer timer;
};

int commonCacheCopyBatch(int songCount) {
  if (songCount < 1) return 2000;
  return std::clamp(songCount / 64, 2000, 16000);
}

CommonSearchCacheStats readCommonSearchCacheStats(kolo_core* core, int songCount) {
  CommonSearchCacheStats stats;
  stats.hasCore = core != nullptr;
  stats.songCount = songCount;
  if (core == nullptr) return stats;
  stats.ready = kolo_common_cache_is_ready(core) == 1;
  stats.words = static_cast<int>(kolo_common_cache_word_count(core));
  stats.wordLimit = static_cast<int>(kolo_common_cache_entry_limit(core));
  stats.references = kolo_common_cache_reference_count(core);
  stats.hits = kolo_common_cache_hit_count(core);
  stats.misses = kolo_common_cache_miss_count(core);
  return stats;
}

QString commonSearchCacheStatusText(const CommonSearchCacheStats& stats) {
  if (!stats.hasCore || stats.songCount == 0) return QStringLiteral("No songs to cache");
  if (!stats.ready) return QStringLiteral("Not built");
  return QStringLiteral("Ready: %1/%2 words, %3 refs, %4 hits, %5 misses")
      .arg(stats.words)
      .arg(stats.wordLimit)
      .arg(stats.references)
      .arg(stats.hits)
      .arg(stats.misses);
}

int clampCommonCacheWordLimit(int value, int low, int high) {
  if (high < low) std::swap(low, high);
  return std::clamp(value, low, high);
}

QString jsonValueText(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 16);
  return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

KoloCommonCacheController::KoloCommonCacheController(QObject* parent)
    : QObject(parent), watcher_(new QFutureWatcher<QVariantMap>(this)) {
  recordCreation(QStringLiteral("KoloCommonCacheController"));
  qRegisterMetaType<CommonCacheFinishResult>();
  pool_.setMaxThreadCount(1);
  connect(watcher_, &QFutureWatcher<QVariantMap>::finished, this, &KoloCommonCacheController::taskFinished);
}

KoloCommonCacheController::~KoloCommonCacheController() { waitForIdle(); }

void KoloCommonCacheController::waitForIdle() {
  watcher_->waitForFinished();
  pool_.waitForDone();
}

void KoloCommonCacheController::runTask(int phase, std::function<QVariantMap()> task) {
  phase_ = phase;
  workerBusy_ = true;
  emit workerBusyChanged();
  watcher_->setFuture(QtConcurrent::run(&pool_, std::move(task)));
}

void KoloCommonCacheController::request(kolo_core* core, qint64 generation, int wordLimit, int songCount,
                                        bool shuttingDown, bool restoring, bool indexing) {
  latest_ = {core, generation, wordLimit, songCount, restoring, indexing};
  if (shuttingDown || restoring) return;
  if (building_) {
    rebuildPending_ = true;
    return;
  }
  if (core == nullptr || indexing) return;
  auto job = std::make_shared<CommonCacheBuildJob>();
  job->serial = ++serial_;
  job->generation = generation;
  job->wordLimit = wordLimit;
  job->songCount = songCount;
  job->timer.start();
  if (kolo_common_cache_snapshot* snapshot = kolo_common_cache_snapshot_create(core)) {
    job->snapshot.reset(snapshot, &kolo_common_cache_snapshot_free);
  } else {
    emit unavailable(QStringLiteral("Common search cache snapshot unavailable"));
    return;
  }
  job_ = job;
  building_ = true;
  rebuildPending_ = false;
  runTask(1, [job] {
    kolo_common_cache_snapshot_release(job->snapshot.get());
    return QVariantMap{{QStringLiteral("ready"), kolo_common_cache_snapshot_prepare(job->snapshot.get()) == 1}};
  });
}

void KoloCommonCacheController::taskFinished() {
  const QVariantMap result = watcher_->future().resultCount() > 0 ? watcher_->result() : QVariantMap();
  workerBusy_ = false;
  emit workerBusyChanged();
  const int phase = std::exchange(phase_, 0);
  if (phase == 1) {
    if (result.value(QStringLiteral("ready")).toBool()) {
      continueSnapshot();
    } else {
      finishBuild(false);
    }
  } else if (phase == 2) {
    finishBuild(result.value(QStringLiteral("built")).toBool());
  }
}

bool KoloCommonCacheController::jobIsCurrent() const {
  return job_ && job_->serial == serial_ && job_->generation == latest_.generation &&
         job_->wordLimit == latest_.wordLimit && !latest_.restoring && !latest_.indexing;
}

void KoloCommonCacheController::continueSnapshot() {
  if (!job_) return;
  if (!jobIsCurrent() || latest_.core == nullptr || !job_->snapshot) {
    finishBuild(false);
    return;
  }
  const int32_t copied = kolo_common_cache_snapshot_continue(latest_.core, job_->snapshot.get(),
                                                             static_cast<uint32_t>(commonCacheCopyBatch(job_->songCount)));
  if (copied > 0) {
    // Other GUI work runs between batches.
    QTimer::singleShot(0, this, &KoloCommonCacheController::continueSnapshot);
  } else if (copied == 0) {
    runTask(2, [job = job_] {
      const bool built = job->songCount == 0 ||
                         (job->snapshot && kolo_common_cache_snapshot_build(job->snapshot.get(), job->wordLimit) == 1);
      return QVariantMap{{QStringLiteral("built"), built}};
    });
  } else {
    finishBuild(false);
  }
}

void KoloCommonCacheController::finishBuild(bool built) {
  if (!job_) return;
  building_ = false;
  const bool pending = std::exchange(rebuildPending_, false);
  const bool installed = job_->songCount == 0 || (latest_.core != nullptr && job_->snapshot &&
                                                  kolo_common_cache_install(latest_.core, job_->snapshot.get()) == 1);
  CommonCacheFinishResult result;
  result.current = jobIsCurrent();
  result.installed = result.current && built && installed;
  result.rebuildNeeded =
      pending || (latest_.wordLimit != job_->wordLimit && !latest_.indexing && !latest_.restoring);
  if (result.current) {
    result.statusText = job_->songCount == 0 ? QStringLiteral("No songs to cache")
                        : result.installed   ? QStringLiteral("Common filename cache ready")
                                             : QStringLiteral("Common filename cache build failed");
  }
  result.songCountText = QStringLiteral("%1 songs").arg(job_->songCount);
  emit finished(result, static_cast<double>(job_->timer.nsecsElapsed()) / 1000000.0);
  // The last reference goes on the pool thread, so the snapshot is freed off this one.
  runTask(3, [job = std::move(job_)]() mutable {
    job.reset();
    return QVariantMap();
  });
  if (result.rebuildNeeded) {
    QTimer::singleShot(0, this, [this] {
      request(latest_.core, latest_.generation, latest_.wordLimit, latest_.songCount, false, latest_.restoring,
              latest_.indexing);
    });
  }
}

}  // namespace kolo::qtquick
