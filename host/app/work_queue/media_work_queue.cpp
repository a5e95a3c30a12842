#include "work_queue/media_work_queue.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace {

const QString cancelledKey = QStringLiteral("cancelled");
const QString errorKey = QStringLiteral("error");

QVariantMap cancelledResult() { return {{cancelledKey, true}}; }

// Lane thread: nothing thrown by the work may escape into the pool.
QVariantMap runJob(const KoloMediaWorkQueue::Work& work,
                   const KoloMediaWorkQueue::CancelFlag& cancel) {
  if (cancel->load()) return cancelledResult();
  try {
    return work();
  } catch (const std::exception& e) {
    return {{errorKey, QString::fromUtf8(e.what())}};
  } catch (...) {
    return {{errorKey, QStringLiteral("Media check failed")}};
  }
}

}  // namespace

KoloMediaWorkQueue::KoloMediaWorkQueue() {
  for (int lane = 0; lane < laneCount; ++lane)
    lanes_[lane].pool.setMaxThreadCount(laneThreadCounts[lane]);
}

KoloMediaWorkQueue::~KoloMediaWorkQueue() {
  close();
  waitForAll();
  // Watchers are children; drop them while the lanes they refer to still exist.
  qDeleteAll(findChildren<QFutureWatcher<QVariantMap>*>(Qt::FindDirectChildrenOnly));
}

void KoloMediaWorkQueue::submit(Work work, Completion completion, Lane lane, CancelFlag cancel) {
  if (!cancel) cancel = std::make_shared<std::atomic_bool>(false);
  LaneState& state = lanes_[lane];
  purgeCancelled(state);
  if (closed_ || state.waiting.size() >= laneWaitingLimits[lane]) {
    post(std::move(completion),
         {{errorKey, QStringLiteral("Media work queue is full")}, {cancelledKey, closed_}});
    return;
  }
  state.waiting.push_back({std::move(work), std::move(completion), std::move(cancel)});
  pump(lane);
}

void KoloMediaWorkQueue::purgeCancelled(LaneState& state) {
  const auto isCancelled = [](const Job& job) { return job.cancel->load(); };
  if (std::none_of(state.waiting.begin(), state.waiting.end(), isCancelled)) return;
  std::deque<Job> kept;
  for (Job& job : state.waiting) {
    if (isCancelled(job))
      post(std::move(job.completion), cancelledResult());
    else
      kept.push_back(std::move(job));
  }
  state.waiting.swap(kept);
}

void KoloMediaWorkQueue::pump(Lane lane) {
  LaneState& state = lanes_[lane];
  while (!closed_ && state.running < laneThreadCounts[lane] && !state.waiting.empty()) {
    Job job = std::move(state.waiting.front());
    state.waiting.pop_front();
    if (job.cancel->load()) {
      post(std::move(job.completion), cancelledResult());
      continue;
    }
    start(lane, std::move(job));
  }
}

void KoloMediaWorkQueue::start(Lane lane, Job job) {
  ++lanes_[lane].running;
  runningFlags_.push_back(job.cancel);
  auto* watcher = new QFutureWatcher<QVariantMap>(this);
  // Connected before the future is set, so a job that ends at once is not missed.
  connect(watcher, &QFutureWatcherBase::finished, this,
          [this, lane, watcher, completion = std::move(job.completion), cancel = job.cancel] {
            finish(lane, watcher, completion, cancel);
          });
  watcher->setFuture(QtConcurrent::run(&lanes_[lane].pool,
                                       [work = std::move(job.work), cancel = job.cancel] {
                                         return runJob(work, cancel);
                                       }));
}

void KoloMediaWorkQueue::finish(Lane lane, QFutureWatcher<QVariantMap>* watcher,
                                const Completion& completion, const CancelFlag& cancel) {
  --lanes_[lane].running;
  std::erase(runningFlags_, cancel);
  const QVariantMap result = watcher->future().result();
  watcher->deleteLater();
  if (!closed_) completion(result);
  pump(lane);
}

void KoloMediaWorkQueue::post(Completion completion, QVariantMap result) {
  QTimer::singleShot(0, this, [this, completion = std::move(completion), result = std::move(result)] {
    if (!closed_) completion(result);
  });
}

void KoloMediaWorkQueue::close() {
  if (closed_) return;
  closed_ = true;
  for (LaneState& state : lanes_) {
    for (const Job& job : state.waiting) job.cancel->store(true);
    state.waiting.clear();
  }
  for (const CancelFlag& flag : runningFlags_) flag->store(true);
}

void KoloMediaWorkQueue::waitForAll() {
  for (LaneState& state : lanes_) state.pool.waitForDone();
}
