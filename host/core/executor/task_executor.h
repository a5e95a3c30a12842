// A small pool of worker threads with a bounded first-in, first-out queue.
// Every task gets its worker's stop token and a completion handle that turns
// ready when the task has run (holding its exception when it threw).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace kolo::core {

class TaskExecutor {
 public:
  using Task = std::function<void(std::stop_token)>;

  static constexpr size_t kMaxWorkers = 8;
  static constexpr size_t kDefaultQueueLimit = 256;

  struct Statistics {
    uint64_t workers = 0;
    uint64_t queued = 0;  // waiting, not counting running tasks
  };

  // 0 workers: the processor count (2 when unknown), at most 8; above 8 throws
  // std::invalid_argument. A queue limit of 0 means 256.
  TaskExecutor(size_t workerCount, size_t queueLimit);
  ~TaskExecutor();
  TaskExecutor(const TaskExecutor&) = delete;
  TaskExecutor& operator=(const TaskExecutor&) = delete;

  // Throws std::invalid_argument for an empty task, std::runtime_error when
  // closed or when the queue is full.
  std::future<void> submit(Task task);
  // No new tasks; queued ones still run, then the workers leave.
  void close();
  Statistics statistics() const;

  // The worker count that `requested` gives on a machine reporting
  // `hardwareCount` processors (0 when it reports none).
  static size_t effectiveWorkerCount(size_t requested, unsigned hardwareCount);

 private:
  struct Queued {
    Task task;
    std::promise<void> done;
  };

  void work(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Queued> queue_;
  size_t queueLimit_;
  bool accepting_ = true;
  bool stopping_ = false;
  std::vector<std::jthread> workers_;
};

}  // namespace kolo::core
