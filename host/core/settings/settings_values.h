// Setting clamps, text normalisers, name lists and built-in constants shared by
// every place that reads, restores or edits a setting. Flat functions: no
// handle, no lock; a returned text lives in the calling thread's buffer of
// that function until its next call there.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#include <string>
#include <string_view>

namespace kolo::core {

// Separators and C1 controls, control bytes and DEL, then malformed UTF-8
// become spaces, in place.
void sanitizeUtf8Text(std::string& text);
int32_t clampFadeSeconds(int32_t value);
int32_t clampSkipSeconds(int32_t value);
double clampUnitInterval(double value, double fallback);
std::string normalizeFillerMode(std::string_view text);

}  // namespace kolo::core

extern "C" {
#endif

typedef struct kolo_ad_slot kolo_ad_slot;

int32_t kolo_settings_clamp_application_font_size(int32_t value);
int32_t kolo_settings_clamp_marquee_speed(int32_t value);
int32_t kolo_settings_clamp_progress_bar_thickness(int32_t value);
int32_t kolo_settings_clamp_marquee_singer_count(int32_t value);
int32_t kolo_settings_clamp_fade_seconds(int32_t value);
int32_t kolo_settings_clamp_skip_seconds(int32_t value);
int32_t kolo_settings_clamp_key_semitones(int32_t value);
int32_t kolo_settings_clamp_remote_queue_port(int32_t value);
int32_t kolo_settings_clamp_statistics_snapshot_limit(int32_t value);

double kolo_settings_clamp_text_shadow_strength(double value);
double kolo_settings_clamp_music_fade_seconds(double value);
double kolo_settings_clamp_crossfader(double value);
double kolo_settings_clamp_lyric_display_scale(double value);
double kolo_settings_clamp_playback_tempo(double value);
double kolo_settings_clamp_volume(double value, double fallback);

double kolo_settings_clamp_text_field_font_size(double value, double fallback);
int32_t kolo_settings_round_text_field_position(double value, int32_t fallback);
double kolo_settings_clamp_equalizer_gain(double gain);
int32_t kolo_settings_clamp_ad_duration(int32_t seconds);
int32_t kolo_settings_clamp_ad_interval(int32_t seconds);
double kolo_crossfader_fraction(double position);
int32_t kolo_filler_should_play(int32_t enabled, int32_t playing, int32_t eligible, double position_ms,
                                double duration_ms, double window_seconds);
int64_t kolo_settings_ad_slot_index(const kolo_ad_slot* slots, uint64_t count, int64_t now_ms,
                                    uint32_t time_of_day_ms, int32_t weekday, int32_t rotation_seconds,
                                    int32_t default_length_seconds, uint8_t limit_to_length,
                                    uint8_t suppress);
int32_t kolo_media_extension_pairs_with_cdg(const char* extension);
int32_t kolo_diagnostics_key_is_sensitive(const char* key);
const char* kolo_diagnostics_redacted_text(void);

const char* kolo_settings_normalize_marquee_direction(const char* text);
const char* kolo_settings_normalize_progress_bar_position(const char* text);
const char* kolo_settings_normalize_crossfade_curve(const char* text);
const char* kolo_settings_normalize_filler_mode(const char* text);
const char* kolo_settings_normalize_playlist_name(const char* text);

int32_t kolo_audience_text_max_length(void);
int32_t kolo_audience_text_field_count(void);
int32_t kolo_event_recovery_schema_version(void);
int32_t kolo_default_skip_seconds(void);
const char* kolo_audience_default_marquee_direction(void);
int32_t kolo_audience_default_marquee_size(void);
const char* kolo_audience_default_marquee_position(void);
double kolo_audience_default_text_shadow_strength(void);
int32_t kolo_default_enabled(void);
double kolo_default_music_fade_seconds(void);
double kolo_default_crossfader(void);
double kolo_default_gain(void);
const char* kolo_filler_default_playlist_name(void);
double kolo_default_filler_volume(void);
double kolo_default_music_volume(void);
int32_t kolo_default_remote_queue_port(void);
int32_t kolo_default_statistics_snapshot_limit(void);
int32_t kolo_default_application_font_size(void);
int32_t kolo_library_default_page_size(void);
int32_t kolo_library_page_size_option_count(void);
int32_t kolo_library_search_page_size(void);
int32_t kolo_library_query_max_length(void);
int32_t kolo_duplicate_check_recent_count(void);
int32_t kolo_recovery_backup_count(void);
int32_t kolo_recovery_archive_keep_count(void);
uint64_t kolo_recovery_archive_max_bytes(void);
uint64_t kolo_session_file_max_bytes(void);
uint64_t kolo_settings_file_max_bytes(void);
uint64_t kolo_frame_max_bytes(void);
int32_t kolo_max_list_items(void);
int32_t kolo_history_row_limit(void);
int32_t kolo_remote_max_connections(void);
int32_t kolo_remote_search_result_limit(void);
int32_t kolo_remote_search_min_query_length(void);
int32_t kolo_remote_search_query_max_length(void);
uint64_t kolo_remote_max_request_bytes(void);
uint64_t kolo_remote_max_body_bytes(void);
uint64_t kolo_remote_max_target_bytes(void);
int32_t kolo_remote_request_log_limit(void);
int32_t kolo_remote_request_timeout_seconds(void);
int32_t kolo_lyrics_sync_limit_ms(void);
uint64_t kolo_performance_probe_default_bytes(void);
int32_t kolo_common_cache_default_entries(void);
int32_t kolo_common_cache_min_entries(void);
int32_t kolo_common_cache_max_entries(void);

int32_t kolo_audience_text_field_default_font_size(uint32_t index);
int32_t kolo_audience_text_field_default_x(uint32_t index);
int32_t kolo_audience_text_field_default_y(uint32_t index);
int32_t kolo_library_page_size_option(uint32_t index);
const char* kolo_diagnostics_option_name(uint32_t index);
int32_t kolo_filler_extension_count(void);
const char* kolo_filler_extension(uint32_t index);
int32_t kolo_import_extension_count(void);
const char* kolo_import_extension(uint32_t index);
int32_t kolo_soundboard_extension_count(void);
const char* kolo_soundboard_extension(uint32_t index);

#ifdef __cplusplus
}  // extern "C"
#endif
