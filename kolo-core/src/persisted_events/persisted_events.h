// Structural checks of session documents the host has read and projected into
// fixed records: the earlier single-file session format and recovery snapshots.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// kolo_legacy_session_header.document_flags
enum {
  KOLO_LEGACY_MEDIA_FOLDER_EMPTY = 1u << 0,
  KOLO_LEGACY_MEDIA_FOLDER_ABSOLUTE = 1u << 1,
  KOLO_LEGACY_POSITION_IS_NUMBER = 1u << 2,
  KOLO_LEGACY_MUSIC_VOLUME_IS_NUMBER = 1u << 3,
  KOLO_LEGACY_FILLER_VOLUME_IS_NUMBER = 1u << 4,
  KOLO_LEGACY_CURRENT_WRONG_TYPE = 1u << 5,
};
// kolo_legacy_session_header.list_flags: singers, queue, history, fillerTracks are arrays.
enum {
  KOLO_LEGACY_SINGERS_LIST = 1u << 0,
  KOLO_LEGACY_QUEUE_LIST = 1u << 1,
  KOLO_LEGACY_HISTORY_LIST = 1u << 2,
  KOLO_LEGACY_FILLER_LIST = 1u << 3,
};
// kolo_legacy_track_ref.flags
enum {
  KOLO_LEGACY_REF_FROM_HISTORY = 1u << 0,
  KOLO_LEGACY_REF_PATH_SET = 1u << 1,
  KOLO_LEGACY_REF_PATH_ABSOLUTE = 1u << 2,
  KOLO_LEGACY_REF_RELATIVE_PRESENT = 1u << 3,
  KOLO_LEGACY_REF_RELATIVE_SET = 1u << 4,
  KOLO_LEGACY_REF_RELATIVE_IS_RELATIVE = 1u << 5,
  KOLO_LEGACY_REF_RELATIVE_NO_PARENT = 1u << 6,
  KOLO_LEGACY_REF_MEDIA_FOLDER_SET = 1u << 7,
  KOLO_LEGACY_REF_PATHS_AGREE = 1u << 8,
};

// Result codes of the legacy check (the host maps them to its messages).
enum {
  KOLO_LEGACY_OK = 0,
  KOLO_LEGACY_BAD_VERSION = 1,
  KOLO_LEGACY_RELATIVE_MEDIA_FOLDER = 2,
  KOLO_LEGACY_MISSING_SINGERS = 3,
  KOLO_LEGACY_MISSING_QUEUE = 4,
  KOLO_LEGACY_MISSING_HISTORY = 5,
  KOLO_LEGACY_MISSING_FILLER = 6,
  KOLO_LEGACY_BAD_POSITION = 7,
  KOLO_LEGACY_BAD_VOLUME = 8,
  KOLO_LEGACY_BAD_SINGER = 9,
  KOLO_LEGACY_BAD_REFERENCE = 10,
  KOLO_LEGACY_BAD_RELATIVE_PATH = 11,
  KOLO_LEGACY_BAD_CURRENT = 12,
};

typedef struct kolo_legacy_session_header {
  int32_t version;
  uint32_t document_flags;
  uint32_t list_flags;
  uint32_t reserved;
  double playback_position;  // seconds
  double music_volume;
  double filler_volume;
} kolo_legacy_session_header;

typedef struct kolo_legacy_singer_record {
  int32_t id;
  int32_t is_object;
  int64_t trimmed_name_utf16_length;
} kolo_legacy_singer_record;

typedef struct kolo_legacy_track_ref {
  int32_t singer_id;  // -1 when absent
  uint32_t flags;
} kolo_legacy_track_ref;

typedef struct kolo_legacy_check_result {
  uint64_t code;
  double value;  // playback position in milliseconds when the code is 0
} kolo_legacy_check_result;

// kolo_recovery_header.archive_flags
enum {
  KOLO_ARCHIVE_PRESENT = 1u << 0,
  KOLO_ARCHIVE_OBJECT = 1u << 1,
  KOLO_ARCHIVE_NON_EMPTY = 1u << 2,
  KOLO_ARCHIVE_PATH_TEXT = 1u << 3,
  KOLO_ARCHIVE_PATH_IS_CURRENT = 1u << 4,
  KOLO_ARCHIVE_PATH_ZIP = 1u << 5,
  KOLO_ARCHIVE_MEMBERS_VALID = 1u << 6,
  KOLO_ARCHIVE_CURRENT_MEMBERS_AGREE = 1u << 7,
};
// kolo_recovery_entry_record.flags
enum {
  KOLO_ENTRY_OBJECT = 1u << 0,
  KOLO_ENTRY_PATH_SET = 1u << 1,
  KOLO_ENTRY_MEMBERS_PRESENT = 1u << 2,
  KOLO_ENTRY_PATH_ZIP = 1u << 3,
  KOLO_ENTRY_MEMBERS_VALID = 1u << 4,
  KOLO_ENTRY_PARTNERS_PRESENT = 1u << 5,
  KOLO_ENTRY_PARTNERS_LIST = 1u << 6,
  KOLO_ENTRY_PROVIDER_PRESENT = 1u << 7,
  KOLO_ENTRY_PROVIDER_TEXT = 1u << 8,
  KOLO_ENTRY_FROM_HISTORY = 1u << 9,
};
// kolo_recovery_partner_slot.flags
enum {
  KOLO_PARTNER_OBJECT = 1u << 0,
  KOLO_PARTNER_ID_NUMBER = 1u << 1,
  KOLO_PARTNER_NAME_TEXT = 1u << 2,
  KOLO_PARTNER_NAME_SET = 1u << 3,
};
enum { KOLO_RECOVERY_MAX_SINGERS = 10000, KOLO_RECOVERY_MAX_ENTRIES = 200001 };

typedef struct kolo_recovery_header {
  int32_t schema_version;
  uint32_t archive_flags;
  uint64_t media_folder_length;
  uint64_t queue_count;
  uint64_t history_count;
} kolo_recovery_header;

typedef struct kolo_recovery_singer_record {
  int32_t id;
  uint32_t flags;  // bit 0: the element is an object
  int64_t trimmed_name_length;
} kolo_recovery_singer_record;

typedef struct kolo_recovery_partner_slot {
  int32_t singer_id;  // -1 when absent
  uint32_t flags;
  double singer_id_number;
  int64_t singer_length;
} kolo_recovery_partner_slot;

typedef struct kolo_recovery_entry_record {
  kolo_recovery_partner_slot partners[4];
  int32_t singer_id;  // -1 when absent
  int32_t song_id;
  uint32_t flags;
  int32_t provider_utf16_length;
  int64_t partner_count;
  uint8_t provider[12];
  uint32_t provider_byte_count;
} kolo_recovery_entry_record;

// False (result untouched) for bad views; otherwise writes the result.
uint8_t kolo_events_import_legacy(const kolo_legacy_session_header* header,
                                  const kolo_legacy_singer_record* singers, uint64_t singer_count,
                                  const kolo_legacy_track_ref* refs, uint64_t ref_count,
                                  kolo_legacy_check_result* result);

// 1 when the snapshot is structurally sound, 0 otherwise or for bad views.
int32_t kolo_events_build_recovery(const kolo_recovery_header* header,
                                   const kolo_recovery_singer_record* singers,
                                   uint64_t singer_count, const kolo_recovery_entry_record* entries,
                                   uint64_t entry_count);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_legacy_session_header) == 40);
static_assert(offsetof(kolo_legacy_session_header, list_flags) == 8);
static_assert(offsetof(kolo_legacy_session_header, playback_position) == 16);
static_assert(offsetof(kolo_legacy_session_header, filler_volume) == 32);
static_assert(sizeof(kolo_legacy_singer_record) == 16);
static_assert(offsetof(kolo_legacy_singer_record, trimmed_name_utf16_length) == 8);
static_assert(sizeof(kolo_legacy_track_ref) == 8 && alignof(kolo_legacy_track_ref) == 4);
static_assert(sizeof(kolo_legacy_check_result) == 16);
static_assert(sizeof(kolo_recovery_header) == 32);
static_assert(offsetof(kolo_recovery_header, media_folder_length) == 8);
static_assert(offsetof(kolo_recovery_header, history_count) == 24);
static_assert(sizeof(kolo_recovery_singer_record) == 16);
static_assert(sizeof(kolo_recovery_partner_slot) == 24);
static_assert(offsetof(kolo_recovery_partner_slot, singer_id_number) == 8);
static_assert(offsetof(kolo_recovery_partner_slot, singer_length) == 16);
static_assert(sizeof(kolo_recovery_entry_record) == 136);
static_assert(offsetof(kolo_recovery_entry_record, singer_id) == 96);
static_assert(offsetof(kolo_recovery_entry_record, song_id) == 100);
static_assert(offsetof(kolo_recovery_entry_record, flags) == 104);
static_assert(offsetof(kolo_recovery_entry_record, provider_utf16_length) == 108);
static_assert(offsetof(kolo_recovery_entry_record, partner_count) == 112);
static_assert(offsetof(kolo_recovery_entry_record, provider) == 120);
static_assert(offsetof(kolo_recovery_entry_record, provider_byte_count) == 132);
#endif
