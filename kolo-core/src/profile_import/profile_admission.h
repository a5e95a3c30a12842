// Why a DJ profile file cannot be imported at all, and which of its venues
// carry settings that must be checked.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Flag word of kolo_profile_entry_kind.
enum {
  KOLO_PROFILE_SCHEMA_SUPPORTED = 1u << 0,
  KOLO_PROFILE_INTO_ACTIVE = 1u << 1,
  KOLO_PROFILE_ACTIVE_IS_OWN = 1u << 2,
  KOLO_PROFILE_HAS_PROFILE = 1u << 3,
  KOLO_PROFILE_HAS_SETTINGS = 1u << 4,
};
enum {
  KOLO_PROFILE_READABLE = 0,
  KOLO_PROFILE_UNSUPPORTED = 1,
  KOLO_PROFILE_NOT_OWN_PROFILE = 2,
  KOLO_PROFILE_MISSING_PROFILE = 3,
  KOLO_PROFILE_MISSING_SETTINGS = 4,
};

// Venue flag bytes: bit 0 the element is an object, bit 1 its settings are not empty.
enum { KOLO_VENUE_OBJECT = 1, KOLO_VENUE_HAS_SETTINGS = 2, KOLO_PROFILE_MAX_VENUE_CHECKS = 100 };

int32_t kolo_profile_entry_kind(uint32_t flags);

// Writes the positions of the venues with settings to check (at most 100) and
// returns their number; all bits set when the arguments are refused.
uint64_t kolo_profile_import_scan(const uint8_t* venue_flags, uint64_t venue_count,
                                  uint64_t* indices, uint64_t capacity);

#ifdef __cplusplus
}  // extern "C"
#endif
