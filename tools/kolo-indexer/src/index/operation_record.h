// The per-thread record of the last song index operation, shared with the host.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_index_operation_record {
  uint32_t operation;  // 1 open, 2 search, 3 prune
  uint32_t stage;
  uint32_t outcome;  // 1 ok, 2 failed, 3 contained, 4 skipped rows, 5 admission, 6 work budget
  uint32_t reserved;
  uint64_t inspected_entries;
  uint64_t skipped_entries;
} kolo_index_operation_record;

#ifdef __cplusplus
}

static_assert(sizeof(kolo_index_operation_record) == 32);

namespace kolo::index {

enum Operation : uint32_t { kOpen = 1, kSearch = 2, kPrune = 3 };
enum Outcome : uint32_t {
  kSucceeded = 1,
  kFailed = 2,
  kContained = 3,
  kSkipped = 4,
  kAdmission = 5,
  kWorkBudget = 6,
};

kolo_index_operation_record& last_operation();
// Resets the calling thread's record for a new operation: stage 1, outcome 2.
void start_operation(uint32_t operation);

}  // namespace kolo::index
#endif
