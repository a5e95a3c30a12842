#include "executor/task_executor.h"

#include <stdexcept>

namespace kolo::core {

size_t TaskExecutor::effectiveWorkerCount(size_t requested, unsigned hardwareCount) {
  if (requested > kMaxWorkers) throw std::invalid_argument("TaskExecutor worker limit exceeded");
  if (requested != 0) return requested;
  if (hardwareCount == 0) return 2;
  return hardwareCount < kMaxWorkers ? hardwareCount : kMaxWorkers;
}

TaskExecutor::TaskExecutor(size_t workerCount, size_t queueLimit)
    : queueLimit_(queueLimit == 0 ? kDefaultQueueLimit : queueLimit) {
  const size_t count = effectiveWorkerCount(workerCount, std::thread::hardware_concurrency());
  workers_.reserve(count);
  try {
    for (size_t i = 0; i < count; ++i) {
      workers_.emplace_back([this](std::stop_token stop) { work(stop); });
    }
  } catch (...) {
    close();
    workers_.clear();  // each jthread requests stop and joins
    throw;
  }
}

TaskExecutor::~TaskExecutor() {
  close();
  for (auto& worker : workers_) worker.request_stop();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

std::future<void> TaskExecutor::submit(Task task) {
  if (!task) throw std::invalid_argument("TaskExecutor task is empty");
  std::promise<void> done;
  auto handle = done.get_future();
  {
    const std::lock_guard lock(mutex_);
    if (!accepting_) throw std::runtime_error("TaskExecutor is closed");
    if (queue_.size() >= queueLimit_) throw std::runtime_error("TaskExecutor queue is full");
    queue_.push_back(Queued{std::move(task), std::move(done)});
  }
  wake_.notify_one();
  return handle;
}

void TaskExecutor::close() {
  {
    const std::lock_guard lock(mutex_);
    accepting_ = false;
    stopping_ = true;
  }
  wake_.notify_all();
}

TaskExecutor::Statistics TaskExecutor::statistics() const {
  const std::lock_guard lock(mutex_);
  return Statistics{workers_.size(), queue_.size()};
}

void TaskExecutor::work(std::stop_token stop) {
  for (;;) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, stop, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {
      if (stopping_ || stop.stop_requested()) return;
      continue;
    }
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    try {
      next.task(stop);
      next.done.set_value();
    } catch (...) {
      next.done.set_exception(std::current_exception());
    }
  }
}

}  // namespace kolo::core
