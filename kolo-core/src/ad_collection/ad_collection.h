// Advertisement cards: normalising an edited card list, and choosing the card
// the audience screen shows at a given moment.
#pragma once

#include "utf16/utf16_text.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { KOLO_AD_MAX_ITEMS = 128 };

// kolo_ad_item_view.flags
enum { KOLO_AD_ITEM_ENABLED = 1, KOLO_AD_ITEM_LOCAL_FILE = 2 };

typedef struct kolo_ad_item_view {
  kolo_utf16_text title;
  kolo_utf16_text placement;   // "fullscreen" when absent
  kolo_utf16_text media_type;  // "text" when absent
  kolo_utf16_text start_time;
  kolo_utf16_text end_time;
  kolo_utf16_text text;
  kolo_utf16_text media_path;
  kolo_utf16_text identifier;
  kolo_utf16_text alternative_identifier;  // used when the identifier repeats
  kolo_utf16_text local_file_path;         // when the media path is a local file URL
  const int32_t* days;                     // 1 = Monday .. 7 = Sunday
  uint64_t day_count;
  int32_t duration_seconds;  // 0 = the default
  uint32_t flags;
} kolo_ad_item_view;

typedef struct kolo_ad_item_result {
  kolo_utf16_text title;
  kolo_utf16_text placement;
  kolo_utf16_text media_type;
  kolo_utf16_text start_time;
  kolo_utf16_text end_time;
  kolo_utf16_text text;
  kolo_utf16_text media_path;
  kolo_utf16_text identifier;
  int32_t duration_seconds;
  int32_t enabled;
  int32_t day_mask;  // bit d for day d
  int32_t zero;
} kolo_ad_item_result;

typedef struct kolo_ad_collection_out {
  const kolo_ad_item_result* items;
  uint64_t count;
} kolo_ad_collection_out;

// kolo_ad_slot.flags
enum {
  KOLO_AD_SLOT_ENABLED = 1,
  KOLO_AD_SLOT_HAS_TEXT = 2,
  KOLO_AD_SLOT_HAS_MEDIA = 4,
  KOLO_AD_SLOT_VISUAL_MEDIA = 8,  // media type image or video
  KOLO_AD_SLOT_LISTS_DAYS = 16,
};

typedef struct kolo_ad_slot {
  int32_t start_ms;  // time of day; -1 when not a valid time
  int32_t end_ms;
  int32_t duration_seconds;  // 0 or less = the default
  uint32_t day_mask;
  uint32_t flags;
} kolo_ad_slot;

typedef struct kolo_ad_collection kolo_ad_collection;

// Null (out untouched) for refused arguments; otherwise one result per item,
// valid until kolo_ad_collection_free.
kolo_ad_collection* kolo_ad_collection_parse(const kolo_ad_item_view* items, uint64_t count,
                                             kolo_ad_collection_out* out);
void kolo_ad_collection_free(kolo_ad_collection* record);

// Index of the slot to show, or -1. Cards take turns, one per interval,
// among the slots eligible at `time_of_day_ms` on `weekday`.
int64_t kolo_ad_slot_select(const kolo_ad_slot* slots, uint64_t count, int64_t now_ms,
                            uint32_t time_of_day_ms, int32_t weekday, int32_t interval_seconds,
                            int32_t default_duration_seconds, uint8_t duration_window,
                            uint8_t performance_showing);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_ad_item_view) == 184);
static_assert(offsetof(kolo_ad_item_view, local_file_path) == 144);
static_assert(offsetof(kolo_ad_item_view, days) == 160);
static_assert(offsetof(kolo_ad_item_view, day_count) == 168);
static_assert(offsetof(kolo_ad_item_view, duration_seconds) == 176);
static_assert(offsetof(kolo_ad_item_view, flags) == 180);
static_assert(sizeof(kolo_ad_item_result) == 144);
static_assert(offsetof(kolo_ad_item_result, identifier) == 112);
static_assert(offsetof(kolo_ad_item_result, duration_seconds) == 128);
static_assert(offsetof(kolo_ad_item_result, day_mask) == 136);
static_assert(sizeof(kolo_ad_collection_out) == 16);
static_assert(sizeof(kolo_ad_slot) == 20 && alignof(kolo_ad_slot) == 4);
static_assert(offsetof(kolo_ad_slot, day_mask) == 12);
static_assert(offsetof(kolo_ad_slot, flags) == 16);
#endif
