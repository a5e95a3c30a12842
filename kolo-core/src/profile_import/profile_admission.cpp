#include "profile_import/profile_admission.h"

#include "native/entry.h"

using namespace kolo::native;

extern "C" int32_t kolo_profile_entry_kind(uint32_t flags) {
  if (!(flags & KOLO_PROFILE_SCHEMA_SUPPORTED)) return KOLO_PROFILE_UNSUPPORTED;
  if ((flags & KOLO_PROFILE_INTO_ACTIVE) && !(flags & KOLO_PROFILE_ACTIVE_IS_OWN)) {
    return KOLO_PROFILE_NOT_OWN_PROFILE;
  }
  if (!(flags & KOLO_PROFILE_HAS_PROFILE)) return KOLO_PROFILE_MISSING_PROFILE;
  if (!(flags & KOLO_PROFILE_HAS_SETTINGS)) return KOLO_PROFILE_MISSING_SETTINGS;
  return KOLO_PROFILE_READABLE;
}

extern "C" uint64_t kolo_profile_import_scan(const uint8_t* venue_flags, uint64_t venue_count,
                                             uint64_t* indices, uint64_t capacity) {
  constexpr uint64_t kRefused = UINT64_MAX;
  auto flags = view(venue_flags, venue_count);
  if (!flags || capacity >= (uint64_t{1} << 61) || !indices || !aligned(indices, 8) ||
      capacity < KOLO_PROFILE_MAX_VENUE_CHECKS || wraps(indices, capacity * 8) ||
      overlaps(flags->data(), flags->size(), indices, capacity * 8)) {
    return kRefused;
  }
  uint64_t written = 0;
  for (size_t i = 0; i < flags->size() && written < KOLO_PROFILE_MAX_VENUE_CHECKS; ++i) {
    if (((*flags)[i] & 3) == 3) indices[written++] = i;
  }
  return written;
}
