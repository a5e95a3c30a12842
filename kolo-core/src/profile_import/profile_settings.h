// Admission of a DJ profile's settings, projected by the host into a preorder
// array of entries, and the one message that names the first problem found.
#pragma once

#include "utf16/utf16_text.h"

#ifdef __cplusplus
extern "C" {
#endif

// ProfileSettingsEntry.kind
enum {
  KOLO_SETTING_NULL = 0,
  KOLO_SETTING_BOOL = 1,
  KOLO_SETTING_NUMBER = 2,
  KOLO_SETTING_TEXT = 3,
  KOLO_SETTING_LIST = 4,
  KOLO_SETTING_OBJECT = 5,
  KOLO_SETTING_UNDEFINED = 128,
};
// ProfileSettingsEntry.flags
enum {
  KOLO_SETTING_NORMALISED = 1u << 0,    // normalised number or text supplied
  KOLO_SETTING_KNOWN_VALUE = 1u << 1,   // a known preset value or colour role
  KOLO_SETTING_KNOWN_ACTION = 1u << 2,  // a known shortcut action
  KOLO_SETTING_KEY_SEQUENCE = 1u << 3,  // a shortcut text acceptable as a key sequence
};

typedef struct ProfileSettingsEntry {
  kolo_utf16_text key;  // empty for the root and list elements
  kolo_utf16_text text;
  kolo_utf16_text normalised_text;
  kolo_utf16_text detail_text;
  double number;
  double normalised_number;
  uint64_t end;  // one past the last entry of this value's subtree
  uint32_t kind;
  uint8_t flags;
  uint8_t reserved[3];
} ProfileSettingsEntry;

typedef struct ProfileSchemaLimits {
  int32_t text_line_limit;       // 5
  int32_t text_line_length;      // 512
  int32_t track_limit;           // 10000
  int32_t playlist_name_length;  // 80
  int32_t band_limit;            // 20
  int32_t word_limit_minimum;    // 100
  int32_t word_limit_maximum;    // 50000
  uint32_t stage;                // 0..11 one stage, 12 all in order
} ProfileSchemaLimits;

typedef struct ProfileImportResult ProfileImportResult;

// Null (message_out untouched) when the projection cannot be admitted;
// otherwise the record whose message (empty when the settings are acceptable)
// is written to message_out and stays valid until kolo_profile_import_free.
ProfileImportResult* kolo_profile_import_project(const ProfileSettingsEntry* entries,
                                                 uint64_t entry_count,
                                                 const ProfileSchemaLimits* limits,
                                                 const kolo_utf16_text* prefix,
                                                 kolo_utf16_text* message_out);
void kolo_profile_import_free(ProfileImportResult* record);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(ProfileSettingsEntry) == 96);
static_assert(offsetof(ProfileSettingsEntry, text) == 16);
static_assert(offsetof(ProfileSettingsEntry, normalised_text) == 32);
static_assert(offsetof(ProfileSettingsEntry, detail_text) == 48);
static_assert(offsetof(ProfileSettingsEntry, number) == 64);
static_assert(offsetof(ProfileSettingsEntry, normalised_number) == 72);
static_assert(offsetof(ProfileSettingsEntry, end) == 80);
static_assert(offsetof(ProfileSettingsEntry, kind) == 88);
static_assert(offsetof(ProfileSettingsEntry, flags) == 92);
static_assert(sizeof(ProfileSchemaLimits) == 32 && alignof(ProfileSchemaLimits) == 4);
static_assert(offsetof(ProfileSchemaLimits, word_limit_maximum) == 24);
static_assert(offsetof(ProfileSchemaLimits, stage) == 28);
#endif
