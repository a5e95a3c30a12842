// Flat entries of the karaoke ZIP checks. Every message view is a fixed text
// in static storage (at most 256 bytes, not NUL-terminated); length 0 means
// success.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KoloZipMessage {
  const char* data;
  uint64_t length;
} KoloZipMessage;

typedef struct KoloZipLocation {
  uint32_t directory_offset;
  uint32_t directory_size;
  uint32_t entry_count;
} KoloZipLocation;

typedef struct KoloZipMember {
  const uint8_t* name;
  uint64_t name_length;
  uint32_t crc32;
  uint32_t compressed_size;
  uint32_t uncompressed_size;
  uint32_t local_header_offset;
  uint16_t method;  // 0 stored, 8 deflate
  uint16_t flags;
  uint32_t data_offset;  // 0 from the directory reader; the caller's to keep
} KoloZipMember;

typedef struct KoloZipDirectoryResult {
  const char* message;
  uint64_t message_length;
  const KoloZipMember* members;
  uint64_t member_count;
  uint64_t audio_index;
  uint64_t graphics_index;
} KoloZipDirectoryResult;

typedef struct KoloZipView {
  const uint8_t* data;
  uint64_t length;
} KoloZipView;

typedef struct KoloZipLocalPlan {
  uint32_t data_offset;
  uint32_t local_name_length;
  uint32_t local_extra_length;
  uint32_t local_crc32;
  uint32_t local_compressed_size;
  uint32_t local_uncompressed_size;
  uint32_t end_offset;
  uint32_t reserved;  // no stage touches it
} KoloZipLocalPlan;

typedef struct KoloZipExtent {
  uint64_t start;
  uint64_t end;
} KoloZipExtent;

typedef struct KoloZipDirectory KoloZipDirectory;

KoloZipMessage kolo_zip_locate_end_record(const uint8_t* tail, uint64_t tail_length, uint64_t archive_size,
                                          KoloZipLocation* location);

// Null without touching `result` for bad arguments; null with the message in
// `result` for a refused directory; else the record (free it once).
KoloZipDirectory* kolo_zip_directory_read(const uint8_t* directory, uint64_t directory_length,
                                          uint64_t directory_offset, uint64_t archive_size,
                                          uint64_t entry_count, uint64_t audio_limit,
                                          uint64_t graphics_limit, KoloZipDirectoryResult* result);
void kolo_zip_directory_free(KoloZipDirectory* directory);

// Stage 0 reads `header`, stage 1 `name` and `extra`, stage 2 `descriptor`.
KoloZipMessage kolo_zip_inspect_stage(int32_t stage, const KoloZipMember* member, const KoloZipView* header,
                                      const KoloZipView* name, const KoloZipView* extra,
                                      const KoloZipView* descriptor, uint64_t data_region_end,
                                      uint64_t extra_total, KoloZipLocalPlan* plan);

KoloZipMessage kolo_zip_member_extents_check(const KoloZipExtent* extents, uint64_t count);

// 1 when refused.
uint8_t kolo_zip_size_check(uint64_t archive_size);
uint8_t kolo_zip_range_check(uint64_t offset, uint64_t archive_size, uint64_t count);
uint8_t kolo_zip_buffer_bound(uint64_t extra_total);
uint8_t kolo_zip_span_check(uint64_t data_end, uint64_t directory_offset);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(KoloZipMember) == 40);
static_assert(offsetof(KoloZipMember, crc32) == 16);
static_assert(offsetof(KoloZipMember, method) == 32);
static_assert(offsetof(KoloZipMember, data_offset) == 36);
static_assert(sizeof(KoloZipDirectoryResult) == 48);
static_assert(sizeof(KoloZipLocation) == 12);
static_assert(sizeof(KoloZipLocalPlan) == 32);
static_assert(sizeof(KoloZipExtent) == 16);
#endif
