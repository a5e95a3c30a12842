#pragma once
// Background jobs of the operator state: a work function runs on one of three
// lanes (each its own thread pool and waiting limit), its completion receives
// the result map on the GUI thread.
#include <QObject>
#include <QThreadPool>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

template <typename T>
class QFutureWatcher;

class KoloMediaWorkQueue : public QObject {
 public:
  // 0: work the operator waits for; 1: general work; 2: speculative preloads
  // and the song index import.
  enum Lane : int { WaitedLane = 0, GeneralLane = 1, SpeculativeLane = 2 };

  using Work = std::function<QVariantMap()>;
  using Completion = std::function<void(const QVariantMap&)>;
  using CancelFlag = std::shared_ptr<std::atomic_bool>;

  static constexpr int laneCount = 3;
  static constexpr std::array<int, laneCount> laneThreadCounts{1, 2, 1};
  static constexpr std::array<std::uint64_t, laneCount> laneWaitingLimits{4, 32, 20};

  KoloMediaWorkQueue();
  ~KoloMediaWorkQueue() override;
  KoloMediaWorkQueue(const KoloMediaWorkQueue&) = delete;
  KoloMediaWorkQueue& operator=(const KoloMediaWorkQueue&) = delete;

  // GUI thread. Without a cancel flag the queue makes one. A refused or
  // cancelled job's result is posted, never delivered inside this call.
  void submit(Work work, Completion completion, Lane lane, CancelFlag cancel = {});
  // Refuses new work, cancels waiting and running jobs; no completion runs after it.
  void close();
  bool isClosed() const { return closed_; }
  // Waits without a time limit for every lane pool, lane 0 first.
  void waitForAll();

 private:
  struct Job {
    Work work;
    Completion completion;
    CancelFlag cancel;
  };
  struct LaneState {
    QThreadPool pool;
    std::deque<Job> waiting;
    int running = 0;
  };

  void pump(Lane lane);
  void start(Lane lane, Job job);
  void finish(Lane lane, QFutureWatcher<QVariantMap>* watcher, const Completion& completion,
              const CancelFlag& cancel);
  void post(Completion completion, QVariantMap result);
  void purgeCancelled(LaneState& state);

  std::array<LaneState, laneCount> lanes_;
  std::vector<CancelFlag> runningFlags_;
  bool closed_ = false;
};
