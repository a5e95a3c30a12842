// Admission of karaoke ZIP identities and member slots, and linked orders
// turned into sequences.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// One member of a karaoke ZIP identity; the audio member comes first, then
// the graphics member.
typedef struct kolo_zip_identity_member {
  const void* name;
  uint64_t name_length;
  double crc32;         // an integer when present
  double size;          // uncompressed bytes, an integer
  uint32_t crc_present; // nonzero when the CRC-32 is known
  uint32_t reserved;
} kolo_zip_identity_member;

enum {
  KOLO_IDENTITY_PACKAGE = 0,   // package path must end in ".zip"
  KOLO_IDENTITY_CHECKSUMS = 1, // CRCs required, names may repeat
  KOLO_IDENTITY_PLAYBACK = 2   // UTF-8 names, CRCs, non-empty members, playback limits
};

// 1 accepted, 0 refused. `members` points at two members, 8-byte aligned;
// `confirmed` must be 1.
uint8_t kolo_record_admit(const void* package_path, uint64_t path_length,
                          const kolo_zip_identity_member* members, uint32_t mode,
                          uint8_t confirmed);

enum { KOLO_SLOT_KNOWN = 1, KOLO_SLOT_HAS_TEXT = 2 };

typedef struct kolo_member_slot {
  int32_t id;          // 0: no id
  uint32_t flags;      // KOLO_SLOT_KNOWN, KOLO_SLOT_HAS_TEXT
  uint64_t name_length;
  uint64_t text_length;
} kolo_member_slot;

enum { KOLO_SLOTS_MAX = 4 };

// 1 when up to four slots are consistent for `mode` (0 to 3), else 0.
uint8_t kolo_record_set_admit(int32_t owner_id, const kolo_member_slot* slots, uint64_t count,
                              uint32_t mode, uint64_t length_limit);

typedef struct kolo_order_element {
  int32_t id;
  int32_t next;  // the following element's id, 0 for the last
} kolo_order_element;

enum { KOLO_ORDER_MAX_ELEMENTS = 100002 };

// Walks the chain from the head (the first element, id 0) and writes the
// count - 1 ids in order. `scratch` needs `count` bytes; it ends holding 1
// for every element reached.
NativeStatus kolo_order_output(const kolo_order_element* elements, uint64_t count, int32_t* output,
                               uint64_t output_capacity, uint8_t* scratch,
                               uint64_t scratch_length);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_zip_identity_member) == 40);
static_assert(sizeof(kolo_member_slot) == 24);
static_assert(sizeof(kolo_order_element) == 8);
#endif
