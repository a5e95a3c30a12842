#include "jobs/operation_job_queue.h"

#include <algorithm>
#include <stdexcept>

namespace kolo::core {

OperationJobQueue::OperationJobQueue(size_t workerCount, size_t pendingLimit, size_t retainedLimit)
    : pendingLimit_(pendingLimit == 0 ? kDefaultPendingLimit : pendingLimit),
      retainedLimit_(retainedLimit == 0 ? kDefaultRetainedLimit : retainedLimit),
      executor_(workerCount == 0 ? kDefaultWorkers : workerCount, pendingLimit_) {}

OperationJobQueue::~OperationJobQueue() { close(); }

uint64_t OperationJobQueue::submit(OperationRequest request, Handler handler) {
  uint64_t id = 0;
  {
    const std::lock_guard lock(mutex_);
    if (!handler) throw std::invalid_argument("OperationJobQueue handler is empty");
    if (!open_) throw std::runtime_error("OperationJobQueue is closed");
    const auto unfinished = std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j.second.finished; });
    if (static_cast<size_t>(unfinished) >= pendingLimit_) throw std::runtime_error("OperationJobQueue is full");
    id = lastId_ + 1;
    if (id == 0) throw std::overflow_error("OperationJobQueue identity exhausted");
    // A completion must never allocate under the mutex.
    if (finishedOrder_.capacity() <= jobs_.size()) finishedOrder_.reserve(jobs_.size() + 1);
    Entry entry;
    entry.job.id = id;
    entry.job.request = std::move(request);
    jobs_.emplace(id, std::move(entry));
    lastId_ = id;
    ++submitted_;
  }
  try {
    executor_.submit([this, id, handler = std::move(handler)](std::stop_token stop) { runJob(id, handler, stop); });
  } catch (...) {
    const std::lock_guard lock(mutex_);
    jobs_.erase(id);
    --submitted_;
    throw;
  }
  return id;
}

std::optional<OperationJob> OperationJobQueue::job(uint64_t id) const {
  const std::lock_guard lock(mutex_);
  const auto it = jobs_.find(id);
  if (it == jobs_.end()) return std::nullopt;
  return it->second.job;
}

bool OperationJobQueue::forget(uint64_t id) {
  const std::lock_guard lock(mutex_);
  const auto it = jobs_.find(id);
  if (it == jobs_.end() || !it->second.finished) return false;
  jobs_.erase(it);
  const auto pos = std::find(finishedOrder_.begin(), finishedOrder_.end(), id);
  if (pos != finishedOrder_.end()) finishedOrder_.erase(pos);
  return true;
}

OperationJobQueue::Statistics OperationJobQueue::statistics() const {
  const auto executor = executor_.statistics();
  const std::lock_guard lock(mutex_);
  Statistics s;
  s.submitted = submitted_;
  s.succeeded = succeeded_;
  s.failed = failed_;
  s.active = static_cast<uint64_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j.second.finished; }));
  s.retained = jobs_.size();
  s.executorWorkers = executor.workers;
  s.executorQueued = executor.queued;
  s.open = open_;
  return s;
}

void OperationJobQueue::close() {
  {
    const std::lock_guard lock(mutex_);
    open_ = false;
  }
  executor_.close();
}

void OperationJobQueue::runJob(uint64_t id, const Handler& handler, std::stop_token stop) {
  try {
    OperationRequest request;
    {
      const std::lock_guard lock(mutex_);
      auto it = jobs_.find(id);
      if (it != jobs_.end() && !it->second.finished) it->second.job.state = kJobRunning;
      it = jobs_.find(id);
      if (it == jobs_.end()) return;
      request = it->second.job.request;
    }
    OperationResult result = handler(request, stop);
    const std::lock_guard lock(mutex_);
    const auto it = jobs_.find(id);
    if (it == jobs_.end() || it->second.finished) return;
    it->second.job.result = std::move(result);
    it->second.job.state = kJobSucceeded;
    it->second.finished = true;
    ++succeeded_;
    noteFinished(id);
  } catch (const std::exception& e) {
    failJob(id, e.what());
  } catch (...) {
    failJob(id, "Unknown operation job failure");
  }
}

void OperationJobQueue::failJob(uint64_t id, std::string error) {
  const std::lock_guard lock(mutex_);
  const auto it = jobs_.find(id);
  if (it == jobs_.end() || it->second.finished) return;
  OperationJob& job = it->second.job;
  job.state = kJobFailed;
  job.result = OperationResult();
  job.result.statusCode = 500;
  job.result.status = "error";
  job.result.message = error;
  job.result.json = kOperationJobFailedJson;
  job.error = std::move(error);
  it->second.finished = true;
  ++failed_;
  noteFinished(id);
}

void OperationJobQueue::noteFinished(uint64_t id) {
  finishedOrder_.push_back(id);
  size_t drop = 0;
  while (finishedOrder_.size() - drop > retainedLimit_) {
    const auto it = jobs_.find(finishedOrder_[drop]);
    if (it != jobs_.end() && it->second.finished) jobs_.erase(it);
    ++drop;
  }
  if (drop != 0) finishedOrder_.erase(finishedOrder_.begin(), finishedOrder_.begin() + static_cast<ptrdiff_t>(drop));
}

}  // namespace kolo::core
