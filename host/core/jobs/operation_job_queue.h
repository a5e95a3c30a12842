// Operations run in the background and followed by a numeric job id. Each
// job keeps its result (or its failure text) until it is forgotten or the
// retention limit pushes it out.
#pragma once

#include "dispatch/operation.h"
#include "executor/task_executor.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

namespace kolo::core {

enum OperationJobState : int32_t {
  kJobQueued = 0,
  kJobRunning = 1,
  kJobSucceeded = 2,
  kJobFailed = 3,
};

struct OperationJob {
  uint64_t id = 0;
  OperationJobState state = kJobQueued;
  OperationRequest request;
  OperationResult result;
  std::string error;  // failure text of a failed job
};

inline constexpr const char* kOperationJobFailedJson =
    "{\"status\":\"error\",\"message\":\"Operation job failed\"}";

class OperationJobQueue {
 public:
  // Turns a request into a result; throwing fails the job.
  using Handler = std::function<OperationResult(const OperationRequest&, std::stop_token)>;

  static constexpr size_t kDefaultWorkers = 1;
  static constexpr size_t kDefaultPendingLimit = 8;
  static constexpr size_t kDefaultRetainedLimit = 64;

  struct Statistics {
    uint64_t submitted = 0;
    uint64_t succeeded = 0;
    uint64_t failed = 0;
    uint64_t active = 0;    // queued or running
    uint64_t retained = 0;  // every job held
    uint64_t executorWorkers = 0;
    uint64_t executorQueued = 0;
    bool open = false;
  };

  // 0 takes the default of each argument (1, 8, 64). Executor errors pass on.
  OperationJobQueue(size_t workerCount, size_t pendingLimit, size_t retainedLimit);
  // Closes, then waits for every queued and running job.
  ~OperationJobQueue();
  OperationJobQueue(const OperationJobQueue&) = delete;
  OperationJobQueue& operator=(const OperationJobQueue&) = delete;

  // Throws std::invalid_argument for an empty handler, std::runtime_error
  // when closed or full, std::overflow_error when ids are exhausted, and any
  // refusal of the executor (which still uses up the id).
  uint64_t submit(OperationRequest request, Handler handler);
  std::optional<OperationJob> job(uint64_t id) const;
  // Removes a finished job; false for an unknown or unfinished one.
  bool forget(uint64_t id);
  Statistics statistics() const;
  void close();

 private:
  struct Entry {
    OperationJob job;
    bool finished = false;
  };

  void runJob(uint64_t id, const Handler& handler, std::stop_token stop);
  void failJob(uint64_t id, std::string error);
  // Under the mutex: records the completion, then trims.
  void noteFinished(uint64_t id);

  mutable std::mutex mutex_;
  std::unordered_map<uint64_t, Entry> jobs_;
  std::vector<uint64_t> finishedOrder_;  // oldest first
  uint64_t lastId_ = 0;
  size_t pendingLimit_;
  size_t retainedLimit_;
  bool open_ = true;
  std::atomic<uint64_t> submitted_{0};
  std::atomic<uint64_t> succeeded_{0};
  std::atomic<uint64_t> failed_{0};
  // Last, so that it is destroyed (draining every job) before the table.
  TaskExecutor executor_;
};

}  // namespace kolo::core
