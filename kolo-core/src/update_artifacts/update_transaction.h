// Start-up decisions over the update transaction record the host read back.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Flag bits of kolo_update_transaction_view.
enum {
  KOLO_TRANSACTION_JSON_OBJECT = 1,
  KOLO_TRANSACTION_READ_COMPLETELY = 2,
  KOLO_TRANSACTION_VALID_ID = 4,
};

typedef struct kolo_update_transaction_view {
  const uint8_t* installed_version;
  uint64_t installed_version_length;
  const uint8_t* target_version;
  uint64_t target_version_length;
  const uint8_t* digest;
  uint64_t digest_length;
  const uint8_t* state;
  uint64_t state_length;
  uint64_t file_size;
  int32_t schema_version;
  uint32_t flags;
} kolo_update_transaction_view;

enum {
  KOLO_HANDOFF_NONE = 0,
  KOLO_HANDOFF_PENDING = 1,
  KOLO_HANDOFF_COMPLETED = 2,
  KOLO_HANDOFF_INCOMPLETE = 3,
  KOLO_HANDOFF_REFUSED = 4,
};

// True when the record is well formed.
uint8_t kolo_update_transaction_check(const kolo_update_transaction_view* view);

// What the state means for the running version; mode 1 asks only whether a
// hand-off is pending, mode 2 also compares the versions.
int32_t kolo_update_handoff_state(const uint8_t* state, uint64_t state_length,
                                  const uint8_t* target_version, uint64_t target_version_length,
                                  const uint8_t* running_version, uint64_t running_version_length,
                                  int32_t mode);

// True when all six location bits are set and the receipt digest is well formed.
uint8_t kolo_update_receipt_check(uint32_t condition_bits, const uint8_t* receipt_digest,
                                  uint64_t receipt_digest_length);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_update_transaction_view) == 80);
static_assert(offsetof(kolo_update_transaction_view, state) == 48);
static_assert(offsetof(kolo_update_transaction_view, file_size) == 64);
static_assert(offsetof(kolo_update_transaction_view, schema_version) == 72);
static_assert(offsetof(kolo_update_transaction_view, flags) == 76);
#endif
