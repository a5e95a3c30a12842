/* Operation jobs of the Kolo host core: a queue handle that runs core
 * commands in the background on its own event state, and the readers of a
 * disk performance probe's result.
 *
 * A queue handle is used by one thread at a time; its jobs run on the queue's
 * own worker. Texts of the job getters and the last error point into the
 * handle and stay valid until the next call that changes it (query, forget,
 * submit, the parameter functions, destroy). */
#ifndef KOLO_OPERATION_JOBS_H
#define KOLO_OPERATION_JOBS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_operation_job_queue kolo_operation_job_queue;

kolo_operation_job_queue* kolo_operation_job_queue_create(void);
void kolo_operation_job_queue_close(kolo_operation_job_queue* queue);
/* Waits for every queued and running job. */
void kolo_operation_job_queue_destroy(kolo_operation_job_queue* queue);
const char* kolo_operation_job_queue_last_error(kolo_operation_job_queue* queue);
void kolo_operation_job_queue_set_parameter(kolo_operation_job_queue* queue, const char* name,
                                            const char* value);
void kolo_operation_job_queue_clear_parameters(kolo_operation_job_queue* queue);
/* The job id (from 1), or 0 with the last error set. */
uint64_t kolo_operation_job_submit(kolo_operation_job_queue* queue, const char* operation);
/* 1 when the job was found and its status loaded. */
int kolo_operation_job_query(kolo_operation_job_queue* queue, uint64_t job_id);
/* 1 when the finished job was removed. */
int kolo_operation_job_forget(kolo_operation_job_queue* queue, uint64_t job_id);

/* The loaded status. States: 0 queued, 1 running, 2 succeeded, 3 failed,
 * 4 missing (nothing loaded). */
uint64_t kolo_operation_job_id(kolo_operation_job_queue* queue);
int kolo_operation_job_state(kolo_operation_job_queue* queue);
const char* kolo_operation_job_status_text(kolo_operation_job_queue* queue);
int kolo_operation_job_status_code(kolo_operation_job_queue* queue);
const char* kolo_operation_job_result_json(kolo_operation_job_queue* queue);
const char* kolo_operation_job_message(kolo_operation_job_queue* queue);
/* In the calling thread's text buffer. */
const char* kolo_operation_job_operation(kolo_operation_job_queue* queue);

uint64_t kolo_operation_job_queue_submitted_count(kolo_operation_job_queue* queue);
uint64_t kolo_operation_job_queue_finished_count(kolo_operation_job_queue* queue);
uint64_t kolo_operation_job_queue_failed_count(kolo_operation_job_queue* queue);
uint64_t kolo_operation_job_queue_active_count(kolo_operation_job_queue* queue);
uint64_t kolo_operation_job_queue_job_count(kolo_operation_job_queue* queue);
/* These two answer crossed, as their readers expect: _executor_workers gives
 * the tasks waiting in the executor's queue, _executor_queue_length its
 * worker count. */
uint64_t kolo_operation_job_queue_executor_workers(kolo_operation_job_queue* queue);
uint64_t kolo_operation_job_queue_executor_queue_length(kolo_operation_job_queue* queue);

/* The summary of a probe report, kept per thread; its texts stay valid until
 * the thread's next parse. */
int kolo_performance_probe_parse(const char* report);
int kolo_performance_probe_ok(void);
const char* kolo_performance_probe_message(void);
const char* kolo_performance_probe_exported_path(void);
const char* kolo_performance_probe_payload_label(void);
const char* kolo_performance_probe_identity(void);
int kolo_performance_probe_write_present(void);
double kolo_performance_probe_write_rate(void);
int kolo_performance_probe_read_present(void);
double kolo_performance_probe_read_rate(void);
double kolo_performance_probe_total_ms(void);

/* One text buffer per thread shared by the three formatters. */
const char* kolo_format_byte_size(uint64_t bytes);
const char* kolo_format_byte_rate(double bytes_per_second);
const char* kolo_format_milliseconds(double milliseconds);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KOLO_OPERATION_JOBS_H */
