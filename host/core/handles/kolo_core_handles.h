/* Handles of the Kolo host core beside its command interface: event
 * snapshots and song lists read without the core's lock, the song index
 * import, and the common filename word cache protocol.
 *
 * Snapshot, identity and song list readers take no lock; their texts point
 * into the object they came from and stay valid until it is released. */
#ifndef KOLO_CORE_HANDLES_H
#define KOLO_CORE_HANDLES_H

#include "api/kolo_core.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_event_snapshot kolo_event_snapshot;
typedef struct kolo_song_list kolo_song_list;
typedef struct kolo_common_cache_snapshot kolo_common_cache_snapshot;

typedef struct kolo_performance_view {
  uint32_t entry_id;
  uint32_t singer_id;
  const char* singer_name;
  uint32_t song_id;
  const char* title;
  const char* artist;
  const char* path;
  const char* cdg_path;
  const char* karaoke_provider;
  double played_at; /* written by the history reader only */
} kolo_performance_view;

typedef struct kolo_singer_view {
  uint32_t singer_id;
  const char* name;
} kolo_singer_view;

/* Event snapshot: singers, queue, current entry and history as they were at
 * the capture. Owned by the caller; release it with kolo_event_snapshot_free
 * on any thread once no reader uses it. */
kolo_event_snapshot* kolo_core_capture_event_snapshot(kolo_core* core);
void kolo_event_snapshot_free(kolo_event_snapshot* snapshot);
uint64_t kolo_event_snapshot_singer_count(const kolo_event_snapshot* snapshot);
int kolo_event_snapshot_singer(const kolo_event_snapshot* snapshot, int64_t index, kolo_singer_view* out);
uint64_t kolo_event_snapshot_queue_count(const kolo_event_snapshot* snapshot);
int kolo_event_snapshot_queue_entry(const kolo_event_snapshot* snapshot, int64_t index,
                                    kolo_performance_view* out);
int kolo_event_snapshot_queue_partner(const kolo_event_snapshot* snapshot, int64_t index, int32_t slot,
                                      kolo_partner_view* out);
int kolo_event_snapshot_queue_archive_member(const kolo_event_snapshot* snapshot, int64_t index,
                                             int32_t member, kolo_archive_member* out);
int kolo_event_snapshot_current(const kolo_event_snapshot* snapshot, kolo_performance_view* out);
int kolo_event_snapshot_current_partner(const kolo_event_snapshot* snapshot, int32_t slot,
                                        kolo_partner_view* out);
int kolo_event_snapshot_current_archive_member(const kolo_event_snapshot* snapshot, int32_t member,
                                               kolo_archive_member* out);
uint64_t kolo_event_snapshot_history_count(const kolo_event_snapshot* snapshot);
int kolo_event_snapshot_history_entry(const kolo_event_snapshot* snapshot, int64_t index,
                                      kolo_performance_view* out);
int kolo_event_snapshot_history_partner(const kolo_event_snapshot* snapshot, int64_t index, int32_t slot,
                                        kolo_partner_view* out);
int kolo_event_snapshot_history_archive_member(const kolo_event_snapshot* snapshot, int64_t index,
                                               int32_t member, kolo_archive_member* out);

/* Member 0 is the audio member, 1 the graphics member. */
void kolo_archive_identity_free(kolo_archive_identity* identity);
int kolo_archive_identity_member(const kolo_archive_identity* identity, int32_t member, kolo_archive_member* out);

/* Every song with its export columns, computed once. */
kolo_song_list* kolo_core_export_song_list(kolo_core* core);
void kolo_song_list_free(kolo_song_list* list);
int32_t kolo_song_list_count(const kolo_song_list* list);
const char* kolo_song_list_path(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_artist(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_title(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_text_line(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_text_detail_line(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_csv_path(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_csv_filename(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_csv_artist(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_csv_title(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_csv_format(const kolo_song_list* list, int32_t row);
const char* kolo_song_list_csv_cdg_path(const kolo_song_list* list, int32_t row);

/* The CSV-ready form of a text, in a per-thread buffer of this function. */
const char* kolo_csv_encode_field(const char* text);

/* Loads one song index generation directory as the song library. Returns the
 * number of songs, or 0: on failure the last error says why and
 * kolo_core_rejection_report holds the import's refusals; an empty index
 * returns 0 with an empty last error. */
int32_t kolo_core_import_index(kolo_core* core, const char* directory);

/* Common filename word cache: create, prepare, continue until 0, build (no
 * lock, any thread), install, release, free. */
kolo_common_cache_snapshot* kolo_common_cache_snapshot_create(kolo_core* core);
int kolo_common_cache_snapshot_prepare(kolo_common_cache_snapshot* snapshot);
int32_t kolo_common_cache_snapshot_continue(kolo_core* core, kolo_common_cache_snapshot* snapshot,
                                            int32_t batch_size);
int kolo_common_cache_snapshot_build(kolo_common_cache_snapshot* snapshot, int32_t entry_limit);
int kolo_common_cache_install(kolo_core* core, kolo_common_cache_snapshot* snapshot);
void kolo_common_cache_snapshot_release(kolo_common_cache_snapshot* snapshot);
void kolo_common_cache_snapshot_free(kolo_common_cache_snapshot* snapshot);
int kolo_common_cache_is_ready(kolo_core* core);
uint32_t kolo_common_cache_word_count(kolo_core* core);
uint32_t kolo_common_cache_entry_limit(kolo_core* core);
uint64_t kolo_common_cache_reference_count(kolo_core* core);
uint64_t kolo_common_cache_entry_bytes(kolo_core* core);
double kolo_common_cache_build_ms(kolo_core* core);
uint64_t kolo_common_cache_hit_count(kolo_core* core);
uint64_t kolo_common_cache_miss_count(kolo_core* core);
uint64_t kolo_core_library_generation(kolo_core* core);
int kolo_core_last_search_used_cache(kolo_core* core);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KOLO_CORE_HANDLES_H */
