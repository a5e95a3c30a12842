#include "jobs/kolo_operation_jobs.h"

#include "api/core_handle.h"
#include "dispatch/dispatcher.h"
#include "event/event_state.h"
#include "history/operator_history.h"
#include "jobs/operation_job_queue.h"
#include "probe/performance_probe.h"
#include "rejection/rejection.h"

#include <cstring>
#include <optional>
#include <string>

using namespace kolo::core;

struct kolo_operation_job_queue {
  EventState state;
  OperatorHistory history{OperatorHistory::kDefaultLimit};
  OperationParameters pending;
  CoreRejectionCollector pendingRejection;
  std::string lastError;
  std::optional<OperationJob> loaded;
  // Last: destroyed first, waiting for the jobs that use the members above.
  OperationJobQueue jobs{1, 8, 64};
};

namespace {

constexpr uint64_t kNameLimit = 128;
constexpr uint64_t kValueLimit = 32768;
constexpr size_t kReportLimit = 1048576;

template <typename T, typename Body>
T guardedQueue(kolo_operation_job_queue* queue, T failure, Body&& body) {
  if (queue == nullptr) return failure;
  try {
    return body(*queue);
  } catch (...) {
    return failure;
  }
}

OperationJobQueue::Statistics statisticsOf(kolo_operation_job_queue* queue) {
  return guardedQueue(queue, OperationJobQueue::Statistics{},
                      [](kolo_operation_job_queue& q) { return q.jobs.statistics(); });
}

PerformanceProbeSummary& threadProbeSummary() {
  thread_local PerformanceProbeSummary summary;
  return summary;
}

const char* formatted(std::string text) {
  thread_local std::string buffer;
  buffer = std::move(text);
  return buffer.c_str();
}

}  // namespace

extern "C" {

kolo_operation_job_queue* kolo_operation_job_queue_create(void) {
  try {
    return new kolo_operation_job_queue;
  } catch (...) {
    return nullptr;
  }
}

void kolo_operation_job_queue_close(kolo_operation_job_queue* queue) {
  guardedQueue(queue, 0, [](kolo_operation_job_queue& q) {
    q.jobs.close();
    return 0;
  });
}

void kolo_operation_job_queue_destroy(kolo_operation_job_queue* queue) { delete queue; }

const char* kolo_operation_job_queue_last_error(kolo_operation_job_queue* queue) {
  return queue == nullptr ? "Invalid operation job queue" : queue->lastError.c_str();
}

void kolo_operation_job_queue_set_parameter(kolo_operation_job_queue* queue, const char* name, const char* value) {
  if (name == nullptr || name[0] == '\0') return;
  guardedQueue(queue, 0, [&](kolo_operation_job_queue& q) {
    const auto admittedName = api::admitParameterText(name, kNameLimit, q.pendingRejection);
    const auto admittedValue = api::admitParameterText(value, kValueLimit, q.pendingRejection);
    if (!admittedName) {
      q.lastError = "API parameter key is too large";
    } else if (!admittedValue) {
      q.lastError = "API parameter value is too large";
    } else {
      q.pending[std::string(*admittedName)] = std::string(*admittedValue);
      if (q.pendingRejection.rejected == 0) q.lastError.clear();
    }
    return 0;
  });
}

void kolo_operation_job_queue_clear_parameters(kolo_operation_job_queue* queue) {
  guardedQueue(queue, 0, [](kolo_operation_job_queue& q) {
    q.pending.clear();
    q.pendingRejection = CoreRejectionCollector();
    return 0;
  });
}

uint64_t kolo_operation_job_submit(kolo_operation_job_queue* queue, const char* operation) {
  if (operation == nullptr || operation[0] == '\0') return 0;
  return guardedQueue(queue, uint64_t{0}, [&](kolo_operation_job_queue& q) -> uint64_t {
    try {
      if (!q.jobs.statistics().open) {
        q.lastError = "OperationJobQueue is closed";
        return 0;
      }
      if (q.pendingRejection.rejected != 0) {
        q.lastError = "API parameter batch rejected: " + coreRejectionReportJson(q.pendingRejection);
        return 0;
      }
      const std::string_view name(operation, strnlen(operation, kNameLimit + 1));
      if (name.size() > kNameLimit) {
        q.lastError = "API operation name is too large";
        return 0;
      }
      OperationRequest request{std::string(name), q.pending};
      const uint64_t id = q.jobs.submit(std::move(request), [&q](const OperationRequest& r, std::stop_token) {
        return runCoreCommand(r, q.state, &q.history);
      });
      q.lastError.clear();
      return id;
    } catch (const std::exception& e) {
      q.lastError = e.what();
    } catch (...) {
      q.lastError = "Operation job submission failed";
    }
    return 0;
  });
}

int kolo_operation_job_query(kolo_operation_job_queue* queue, uint64_t job_id) {
  if (job_id == 0) return 0;
  return guardedQueue(queue, 0, [&](kolo_operation_job_queue& q) {
    auto job = q.jobs.job(job_id);
    if (!job) {
      q.loaded.reset();
      q.lastError = "Operation job not found";
      return 0;
    }
    q.loaded = std::move(job);
    q.lastError.clear();
    return 1;
  });
}

int kolo_operation_job_forget(kolo_operation_job_queue* queue, uint64_t job_id) {
  if (job_id == 0) return 0;
  return guardedQueue(queue, 0, [&](kolo_operation_job_queue& q) {
    if (!q.jobs.forget(job_id)) return 0;
    if (q.loaded && q.loaded->id == job_id) q.loaded.reset();
    return 1;
  });
}

uint64_t kolo_operation_job_id(kolo_operation_job_queue* queue) {
  return queue != nullptr && queue->loaded ? queue->loaded->id : 0;
}

int kolo_operation_job_state(kolo_operation_job_queue* queue) {
  return queue != nullptr && queue->loaded ? queue->loaded->state : 4;
}

const char* kolo_operation_job_status_text(kolo_operation_job_queue* queue) {
  if (queue == nullptr || !queue->loaded) return "missing";
  switch (queue->loaded->state) {
    case kJobQueued: return "queued";
    case kJobRunning: return "running";
    default: return queue->loaded->result.status.c_str();
  }
}

int kolo_operation_job_status_code(kolo_operation_job_queue* queue) {
  if (queue == nullptr || !queue->loaded) return 404;
  return queue->loaded->state <= kJobRunning ? 202 : queue->loaded->result.statusCode;
}

const char* kolo_operation_job_result_json(kolo_operation_job_queue* queue) {
  if (queue == nullptr || !queue->loaded) return "{\"status\":\"missing\"}";
  const OperationJob& job = *queue->loaded;
  switch (job.state) {
    case kJobQueued: return "{\"status\":\"queued\"}";
    case kJobRunning: return "{\"status\":\"running\"}";
    case kJobFailed:
      if (job.result.json.empty()) return kOperationJobFailedJson;
      [[fallthrough]];
    default: return job.result.json.c_str();
  }
}

const char* kolo_operation_job_message(kolo_operation_job_queue* queue) {
  if (queue == nullptr || !queue->loaded) return "Operation job not found";
  const OperationJob& job = *queue->loaded;
  if (job.state == kJobFailed && !job.error.empty()) return job.error.c_str();
  return job.result.message.c_str();
}

const char* kolo_operation_job_operation(kolo_operation_job_queue* queue) {
  try {
    return api::threadText(queue != nullptr && queue->loaded ? queue->loaded->request.operation : std::string());
  } catch (...) {
    return "";
  }
}

uint64_t kolo_operation_job_queue_submitted_count(kolo_operation_job_queue* queue) { return statisticsOf(queue).submitted; }
uint64_t kolo_operation_job_queue_finished_count(kolo_operation_job_queue* queue) { return statisticsOf(queue).succeeded; }
uint64_t kolo_operation_job_queue_failed_count(kolo_operation_job_queue* queue) { return statisticsOf(queue).failed; }
uint64_t kolo_operation_job_queue_active_count(kolo_operation_job_queue* queue) { return statisticsOf(queue).active; }
uint64_t kolo_operation_job_queue_job_count(kolo_operation_job_queue* queue) { return statisticsOf(queue).retained; }
uint64_t kolo_operation_job_queue_executor_workers(kolo_operation_job_queue* queue) {
  return statisticsOf(queue).executorQueued;
}
uint64_t kolo_operation_job_queue_executor_queue_length(kolo_operation_job_queue* queue) {
  return statisticsOf(queue).executorWorkers;
}

int kolo_performance_probe_parse(const char* report) {
  PerformanceProbeSummary& summary = threadProbeSummary();
  try {
    const char* text = report == nullptr ? "" : report;
    const size_t length = strnlen(text, kReportLimit + 1);
    summary = length > kReportLimit ? PerformanceProbeSummary() : parsePerformanceProbeSummary({text, length});
  } catch (...) {
    summary = PerformanceProbeSummary();
  }
  return summary.ok || !summary.status.empty() || summary.payloadBytes != 0 ? 1 : 0;
}

int kolo_performance_probe_ok(void) { return threadProbeSummary().ok ? 1 : 0; }
const char* kolo_performance_probe_message(void) { return threadProbeSummary().message.c_str(); }
const char* kolo_performance_probe_exported_path(void) { return threadProbeSummary().exportedPath.c_str(); }
const char* kolo_performance_probe_payload_label(void) { return threadProbeSummary().payloadLabel.c_str(); }
const char* kolo_performance_probe_identity(void) { return threadProbeSummary().probeIdentity.c_str(); }
int kolo_performance_probe_write_present(void) { return threadProbeSummary().writePresent ? 1 : 0; }
double kolo_performance_probe_write_rate(void) { return threadProbeSummary().writeBytesPerSecond; }
int kolo_performance_probe_read_present(void) { return threadProbeSummary().readPresent ? 1 : 0; }
double kolo_performance_probe_read_rate(void) { return threadProbeSummary().readBytesPerSecond; }
double kolo_performance_probe_total_ms(void) { return threadProbeSummary().totalMilliseconds; }

const char* kolo_format_byte_size(uint64_t bytes) {
  try {
    return formatted(formatByteSize(bytes));
  } catch (...) {
    return "";
  }
}

const char* kolo_format_byte_rate(double bytes_per_second) {
  try {
    return formatted(formatByteRate(bytes_per_second));
  } catch (...) {
    return "";
  }
}

const char* kolo_format_milliseconds(double milliseconds) {
  try {
    return formatted(formatMilliseconds(milliseconds));
  } catch (...) {
    return "";
  }
}

}  // extern "C"
