/* The flat interface of the Kolo host core: one handle per karaoke event.
 *
 * Every function takes the handle first and may be called from any thread;
 * calls on one handle run one at a time. A returned text points into the
 * calling thread's text buffer and stays valid until that thread's next
 * text-returning call; copy it before making another. Texts are UTF-8 ending
 * in NUL, at most 32768 bytes. Failures return 0 (ids, counts, flags), the
 * empty text (text getters) or the documented value; refused arguments set
 * the handle's last error text. */
#ifndef KOLO_CORE_H
#define KOLO_CORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_core kolo_core;
typedef struct kolo_archive_identity kolo_archive_identity;

typedef struct kolo_partner_view {
  uint32_t singer_id;
  const char* name;
} kolo_partner_view;

typedef struct kolo_archive_member {
  const char* name; /* member name inside the karaoke ZIP package, 1..1024 bytes */
  uint32_t crc32;
  uint32_t size;
} kolo_archive_member;

/* Handle, last error and rejection report. */
kolo_core* kolo_core_create(void);
void kolo_core_destroy(kolo_core* core);
const char* kolo_core_last_error(kolo_core* core);
const char* kolo_core_rejection_report(kolo_core* core);

/* JSON commands: clear, set each parameter, execute, read the reply. */
void kolo_core_set_parameter(kolo_core* core, const char* name, const char* value);
void kolo_core_clear_parameters(kolo_core* core);
int kolo_core_execute(kolo_core* core, const char* operation);
int kolo_core_last_status(kolo_core* core);
const char* kolo_core_last_message(kolo_core* core);
const char* kolo_core_last_reply(kolo_core* core);

/* Songs and history entries read from media files. The add-song functions
 * read the files before taking the handle's lock; a non-empty trimmed title
 * replaces the title, artist and format read from the file. */
int32_t kolo_core_add_song(kolo_core* core, const char* path, const char* title, const char* artist,
                           const char* format);
int32_t kolo_core_add_song_with_provider(kolo_core* core, const char* path, const char* title,
                                         const char* artist, const char* format, const char* provider);
int kolo_core_append_history_entry(kolo_core* core, const char* path, const char* title,
                                   const char* artist, int32_t singer_id, const char* singer_name,
                                   double played_at);
int kolo_core_append_history_entry_ex(kolo_core* core, const char* path, const char* title,
                                      const char* artist, int32_t singer_id, const char* singer_name,
                                      double played_at, const char* provider);

/* Singers and queue. */
int32_t kolo_core_add_singer(kolo_core* core, const char* name);
int kolo_core_update_singer(kolo_core* core, int32_t singer_id, const char* name);
int kolo_core_delete_singer(kolo_core* core, int32_t singer_id);
int kolo_core_move_singer_before(kolo_core* core, int32_t singer_id, int32_t before_singer_id);
int32_t kolo_core_enqueue_for_singer(kolo_core* core, int32_t song_id, int32_t singer_id);
int kolo_core_remove_queue_entry(kolo_core* core, int32_t queue_entry_id);
int kolo_core_move_queue_entry(kolo_core* core, int32_t queue_entry_id, int32_t direction);
int kolo_core_move_queue_entry_to_top(kolo_core* core, int32_t queue_entry_id);
int kolo_core_move_queue_entry_to_singer_before(kolo_core* core, int32_t queue_entry_id,
                                                int32_t singer_id, int32_t before_queue_entry_id);
void kolo_core_clear_queue(kolo_core* core);
int kolo_core_set_queue_entry_partners(kolo_core* core, int32_t queue_entry_id,
                                       const uint32_t* partner_ids, int count);
int kolo_core_set_queue_entry_archive_identity(kolo_core* core, int32_t queue_entry_id,
                                               const kolo_archive_member* audio,
                                               const kolo_archive_member* graphics);

/* Current entry and playback. */
int kolo_core_activate_queue_entry(kolo_core* core, int32_t queue_entry_id);
int kolo_core_advance_for_singer(kolo_core* core, int32_t singer_id);
int kolo_core_previous(kolo_core* core);
void kolo_core_clear_current(kolo_core* core);
int kolo_core_restore_current(kolo_core* core, int32_t song_id, int32_t singer_id);
int kolo_core_set_current_partners(kolo_core* core, const uint32_t* partner_ids, uint32_t count);
int kolo_core_set_current_archive_identity(kolo_core* core, const kolo_archive_member* audio,
                                           const kolo_archive_member* graphics);
int kolo_core_play(kolo_core* core);
void kolo_core_pause(kolo_core* core);
void kolo_core_stop(kolo_core* core);
const char* kolo_core_playback_status(kolo_core* core); /* static text */
void kolo_core_set_music_volume(kolo_core* core, double volume);
void kolo_core_reset_event(kolo_core* core);

/* History. Positions count from the oldest entry (0). */
int kolo_core_replay_history_entry(kolo_core* core, int32_t history_entry_id, int32_t singer_id);
int kolo_core_restore_history_entry(kolo_core* core, int32_t song_id, int32_t singer_id,
                                    const char* singer_name, double played_at);
int kolo_core_set_history_partners(kolo_core* core, int32_t history_index,
                                   const kolo_partner_view* partners, uint32_t count);
int kolo_core_set_history_archive_identity(kolo_core* core, int32_t history_index,
                                           const kolo_archive_member* audio,
                                           const kolo_archive_member* graphics);

/* Operator history (undo and redo of singer and queue edits). */
int kolo_core_operator_history_begin(kolo_core* core);
int kolo_core_operator_history_commit(kolo_core* core); /* 1 stored, 0 closed unchanged, -1 failed */
void kolo_core_operator_history_cancel(kolo_core* core);
void kolo_core_operator_history_clear(kolo_core* core);
int kolo_core_operator_history_undo(kolo_core* core);
int kolo_core_operator_history_redo(kolo_core* core);
int kolo_core_operator_history_undo_count(kolo_core* core);
int kolo_core_operator_history_redo_count(kolo_core* core);
int kolo_core_operator_history_transaction_open(kolo_core* core);

/* Current entry. Partner slots are 0..3. */
int32_t kolo_core_current_song_id(kolo_core* core);
int32_t kolo_core_current_singer_id(kolo_core* core);
const char* kolo_core_current_path(kolo_core* core);
const char* kolo_core_current_title(kolo_core* core);
const char* kolo_core_current_artist(kolo_core* core);
const char* kolo_core_current_cdg_path(kolo_core* core);
const char* kolo_core_current_singer_name(kolo_core* core);
int32_t kolo_core_current_partner_id(kolo_core* core, int32_t slot);
const char* kolo_core_current_partner_name(kolo_core* core, int32_t slot);
kolo_archive_identity* kolo_core_current_archive_identity(kolo_core* core);

/* Queue, head first. */
int32_t kolo_core_queue_count(kolo_core* core);
uint64_t kolo_core_queue_revision(kolo_core* core);
int32_t kolo_core_queue_entry_id(kolo_core* core, int32_t index);
int32_t kolo_core_queue_entry_singer_id(kolo_core* core, int32_t index);
int32_t kolo_core_queue_entry_song_id(kolo_core* core, int32_t index);
const char* kolo_core_queue_entry_path(kolo_core* core, int32_t index);
const char* kolo_core_queue_entry_title(kolo_core* core, int32_t index);
const char* kolo_core_queue_entry_artist(kolo_core* core, int32_t index);
const char* kolo_core_queue_entry_cdg_path(kolo_core* core, int32_t index);
const char* kolo_core_queue_entry_karaoke_provider(kolo_core* core, int32_t index);
const char* kolo_core_queue_entry_singer_name(kolo_core* core, int32_t index);
int32_t kolo_core_queue_entry_partner_id(kolo_core* core, int32_t index, int32_t slot);
const char* kolo_core_queue_entry_partner_name(kolo_core* core, int32_t index, int32_t slot);

/* History, oldest first. */
int32_t kolo_core_history_count(kolo_core* core);
uint64_t kolo_core_history_revision(kolo_core* core);
int32_t kolo_core_history_entry_id(kolo_core* core, int32_t index);
int32_t kolo_core_history_entry_singer_id(kolo_core* core, int32_t index);
int32_t kolo_core_history_entry_song_id(kolo_core* core, int32_t index);
const char* kolo_core_history_entry_path(kolo_core* core, int32_t index);
const char* kolo_core_history_entry_title(kolo_core* core, int32_t index);
const char* kolo_core_history_entry_artist(kolo_core* core, int32_t index);
const char* kolo_core_history_entry_karaoke_provider(kolo_core* core, int32_t index);
const char* kolo_core_history_entry_singer_name(kolo_core* core, int32_t index);
double kolo_core_history_entry_played_at(kolo_core* core, int32_t index);
int32_t kolo_core_history_entry_partner_id(kolo_core* core, int32_t index, int32_t slot);
const char* kolo_core_history_entry_partner_name(kolo_core* core, int32_t index, int32_t slot);

/* Singers, in rotation order. */
int32_t kolo_core_singer_count(kolo_core* core);
uint64_t kolo_core_singers_revision(kolo_core* core);
int32_t kolo_core_singer_id(kolo_core* core, int32_t index);
const char* kolo_core_singer_name(kolo_core* core, int32_t index);

/* Songs, in song-table order. */
int32_t kolo_core_song_count(kolo_core* core);
int32_t kolo_core_song_id(kolo_core* core, int32_t index);
const char* kolo_core_song_path(kolo_core* core, int32_t index);
const char* kolo_core_song_title(kolo_core* core, int32_t index);
const char* kolo_core_song_artist(kolo_core* core, int32_t index);
const char* kolo_core_song_format(kolo_core* core, int32_t index);
const char* kolo_core_song_cdg_path(kolo_core* core, int32_t index);
const char* kolo_core_song_karaoke_provider(kolo_core* core, int32_t index);
int32_t kolo_core_find_song_by_path(kolo_core* core, const char* path);
int32_t kolo_core_song_index(kolo_core* core, int32_t song_id); /* -1 when unknown */
double kolo_core_music_volume(kolo_core* core);

/* Library searches. Selectors: field 1 title, 2 artist, 3 file name, other
 * all fields; word 1 any word, other every word; recent non-zero hides songs
 * of the last 25 performances; venue only keys the kept query list. A
 * provider filter "?" selects songs without a provider. */
int32_t kolo_core_search_library(kolo_core* core, const char* query, int32_t limit,
                                 int32_t field_selector, int32_t word_selector,
                                 int32_t recent_selector, int32_t venue_selector,
                                 const char* provider_filter);
int32_t kolo_core_quick_search(kolo_core* core, const char* query, int32_t limit);
/* The total number of matches; the page from `offset` goes to the query list. */
int32_t kolo_core_query_library(kolo_core* core, const char* query, int32_t offset, int32_t limit,
                                int32_t field_selector, int32_t word_selector,
                                int32_t recent_selector, int32_t venue_selector,
                                const char* provider_filter);
int32_t kolo_core_search_result_count(kolo_core* core);
int32_t kolo_core_search_result_song_id(kolo_core* core, int32_t position);
const char* kolo_core_search_result_path(kolo_core* core, int32_t position);
const char* kolo_core_search_result_title(kolo_core* core, int32_t position);
const char* kolo_core_search_result_artist(kolo_core* core, int32_t position);
const char* kolo_core_search_result_format(kolo_core* core, int32_t position);
const char* kolo_core_search_result_cdg_path(kolo_core* core, int32_t position);
const char* kolo_core_search_result_karaoke_provider(kolo_core* core, int32_t position);
int32_t kolo_core_query_result_count(kolo_core* core);
int32_t kolo_core_query_result_song_id(kolo_core* core, int32_t position);
const char* kolo_core_query_result_path(kolo_core* core, int32_t position);
const char* kolo_core_query_result_title(kolo_core* core, int32_t position);
const char* kolo_core_query_result_artist(kolo_core* core, int32_t position);
const char* kolo_core_query_result_format(kolo_core* core, int32_t position);
const char* kolo_core_query_result_cdg_path(kolo_core* core, int32_t position);
const char* kolo_core_query_result_karaoke_provider(kolo_core* core, int32_t position);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KOLO_CORE_H */
