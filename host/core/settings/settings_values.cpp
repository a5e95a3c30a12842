#include "settings/settings_values.h"

#include "ad_collection/ad_collection.h"
#include "event/event_state.h"
#include "native_calls/boundary.h"
#include "native_calls/numeric.h"
#include "media/media_format.h"
#include "settings/numeric.h"
#include "settings/parameter_checks.h"
#include "settings/text_cleanup.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace kolo::core {
namespace {

constexpr size_t kTextArgumentLimit = 32768;

// The argument as a view; nothing for a text without a terminator in reach.
std::optional<std::string_view> textArgument(const char* text) {
  if (text == nullptr) return std::string_view();
  const size_t length = ::strnlen(text, kTextArgumentLimit + 1);
  if (length > kTextArgumentLimit) return std::nullopt;
  return std::string_view(text, length);
}

const char* keep(std::string& buffer, std::string value) {
  buffer = std::move(value);
  return buffer.c_str();
}

// The cleaned text compared with each word ignoring ASCII case.
std::string_view lookupWord(std::string_view text, std::initializer_list<std::string_view> words,
                            std::string_view fallback) {
  const std::string lowered = asciiLower(cleanText(text));
  try {
    for (std::string_view word : words) {
      const std::string lowerText = asciiLower(word);
      const std::string_view lowerWord = lowerText;
      if (inWordList(lowered, std::span<const std::string_view>(&lowerWord, 1))) return word;
    }
  } catch (const std::length_error&) {
  }
  return fallback;
}

template <class Normalise>
const char* normalised(std::string& buffer, const char* text, std::string_view fallback, Normalise normalise) {
  const auto argument = textArgument(text);
  if (!argument) return keep(buffer, std::string(fallback));
  return keep(buffer, normalise(*argument));
}

std::string marqueeDirection(std::string_view text) {
  const std::string cleaned = cleanText(text);
  if (cleaned == "rightToLeft" || cleaned == "leftToRight") return cleaned;
  const std::string lowered = asciiLower(cleaned);
  if (lowered == "left" || lowered == "rtl") return "rightToLeft";
  if (lowered == "right" || lowered == "ltr") return "leftToRight";
  return std::string(lookupWord(cleaned, {"rightToLeft", "leftToRight"}, "rightToLeft"));
}

std::string playlistName(std::string_view text) {
  std::string name(text);
  try {
    sanitizeUtf8Text(name);
    truncateUtf8(name, 320);
    name = cleanText(name);
    keepUtf8Characters(name, 80);
  } catch (const std::length_error&) {
    name.clear();
  }
  return name.empty() ? "Default" : name;
}

template <class T, size_t N>
T indexed(const std::array<T, N>& values, uint32_t index, T outside) {
  return index < N ? values[index] : outside;
}

constexpr std::array<int32_t, 5> kFieldFontSizes{58, 34, 34, 34, 34};
constexpr std::array<int32_t, 5> kFieldX{120, 120, 120, 120, 120};
constexpr std::array<int32_t, 5> kFieldY{120, 230, 300, 370, 440};
constexpr std::array<int32_t, 4> kPageSizes{100, 250, 500, 1000};
constexpr std::array<const char*, 5> kDiagnosticsOptions{"--capabilities", "--debugging", "--diagnostic-dump",
                                                         "--crash-dumps", "--no-crash-dumps"};
constexpr std::array<const char*, 10> kFillerExtensions{"mp3", "m4a", "aac", "wav", "aif",
                                                        "aiff", "flac", "mp4", "m4v", "mov"};
constexpr std::array<const char*, 13> kImportExtensions{"avi", "flac", "m4a", "m4v", "mkv", "mov", "mp3",
                                                        "mp4", "ogg", "opus", "wav", "webm", "zip"};
constexpr std::array<const char*, 6> kSoundboardExtensions{"mp3", "wav", "m4a", "aif", "aiff", "caf"};

}  // namespace

void sanitizeUtf8Text(std::string& text) {
  separatorsToSpace(text);
  controlsToSpaces(text);
  cleanUtf8(text);
}

int32_t clampFadeSeconds(int32_t value) { return clampInt(value, 0, 30); }
int32_t clampSkipSeconds(int32_t value) { return clampInt(value, 1, 60); }
double clampUnitInterval(double value, double fallback) { return clampReal(value, 0, 1, fallback); }

std::string normalizeFillerMode(std::string_view text) {
  const std::string lowered = asciiLower(cleanText(text));
  if (lowered == "between singers") return "between";
  return std::string(lookupWord(lowered, {"off", "manual", "between", "continuous", "after"}, "off"));
}

}  // namespace kolo::core

using namespace kolo::core;

extern "C" {

int32_t kolo_settings_clamp_application_font_size(int32_t v) { return clampInt(v, 14, 26); }
int32_t kolo_settings_clamp_marquee_speed(int32_t v) { return clampInt(v, 1, 120); }
int32_t kolo_settings_clamp_progress_bar_thickness(int32_t v) { return clampInt(v, 1, 12); }
int32_t kolo_settings_clamp_marquee_singer_count(int32_t v) { return clampInt(v, 1, 20); }
int32_t kolo_settings_clamp_fade_seconds(int32_t v) { return clampFadeSeconds(v); }
int32_t kolo_settings_clamp_skip_seconds(int32_t v) { return clampSkipSeconds(v); }
int32_t kolo_settings_clamp_key_semitones(int32_t v) { return clampInt(v, -6, 6); }
int32_t kolo_settings_clamp_remote_queue_port(int32_t v) { return clampInt(v, 1, 65535); }
int32_t kolo_settings_clamp_statistics_snapshot_limit(int32_t v) { return clampInt(v, 25, 10000); }

double kolo_settings_clamp_text_shadow_strength(double v) { return clampReal(v, 0, 1, 0.72); }
double kolo_settings_clamp_music_fade_seconds(double v) { return clampReal(v, 0, 12, 4); }
double kolo_settings_clamp_crossfader(double v) { return clampReal(v, -1, 1, 0); }
double kolo_settings_clamp_lyric_display_scale(double v) { return clampReal(v, 0.75, 1.5, 1); }
double kolo_settings_clamp_playback_tempo(double v) { return clampReal(v, 0.5, 1.5, 1); }
double kolo_settings_clamp_volume(double v, double fallback) { return clampUnitInterval(v, fallback); }

double kolo_settings_clamp_text_field_font_size(double v, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return v < 12 ? 12 : (v > 220 ? 220 : v);
}
int32_t kolo_settings_round_text_field_position(double v, int32_t fallback) {
  return kolo_round_clamp_i32(v, fallback, 0, 10000);
}
double kolo_settings_clamp_equalizer_gain(double gain) { return kolo_audio_param_clamp(KOLO_AUDIO_LEVEL, gain, 0); }
int32_t kolo_settings_clamp_ad_duration(int32_t s) { return s < 5 ? 5 : (s > 600 ? 600 : s); }
int32_t kolo_settings_clamp_ad_interval(int32_t s) { return s < 10 ? 10 : (s > 3600 ? 3600 : s); }

double kolo_crossfader_fraction(double position) {
  return unitPosition(kolo_settings_clamp_crossfader(position), -1, 1);
}

int32_t kolo_filler_should_play(int32_t enabled, int32_t playing, int32_t eligible, double position_ms,
                                double duration_ms, double window_seconds) {
  const uint32_t flags = (enabled != 0 ? 1u : 0u) | (playing != 0 ? 2u : 0u) | (eligible != 0 ? 4u : 0u);
  return kolo_playback_in_tail_window(flags, position_ms, duration_ms, window_seconds, 0, 12) != 0 ? 1 : 0;
}

int64_t kolo_settings_ad_slot_index(const kolo_ad_slot* slots, uint64_t count, int64_t now_ms,
                                    uint32_t time_of_day_ms, int32_t weekday, int32_t rotation_seconds,
                                    int32_t default_length_seconds, uint8_t limit_to_length,
                                    uint8_t suppress) {
  return kolo_ad_slot_select(slots, count, now_ms, time_of_day_ms, weekday, rotation_seconds,
                             default_length_seconds, limit_to_length, suppress);
}

int32_t kolo_media_extension_pairs_with_cdg(const char* extension) {
  const auto argument = extension ? textArgument(extension) : std::nullopt;
  return argument && formatPairsWithCdg(*argument) ? 1 : 0;
}

int32_t kolo_diagnostics_key_is_sensitive(const char* key) {
  const auto argument = textArgument(key);
  if (!argument) return 1;
  std::string upper = cleanText(*argument);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  static constexpr std::array<std::string_view, 7> kWords{"KEY", "TOKEN", "SECRET", "PASSWORD",
                                                          "PASS", "CREDENTIAL", "COOKIE"};
  std::array<KoloView, kWords.size()> views{};
  for (size_t i = 0; i < kWords.size(); ++i) views[i] = KoloView{kWords[i].data(), kWords[i].size()};
  return kolo_settings_key_is_sensitive(upper.data(), upper.size(), views.data(), views.size()) != 0 ? 1 : 0;
}

const char* kolo_diagnostics_redacted_text(void) { return "[redacted]"; }

const char* kolo_settings_normalize_marquee_direction(const char* text) {
  thread_local std::string buffer;
  return normalised(buffer, text, "rightToLeft", marqueeDirection);
}

const char* kolo_settings_normalize_progress_bar_position(const char* text) {
  thread_local std::string buffer;
  return normalised(buffer, text, "top",
                    [](std::string_view t) { return std::string(lookupWord(t, {"top", "bottom"}, "top")); });
}

const char* kolo_settings_normalize_crossfade_curve(const char* text) {
  thread_local std::string buffer;
  return normalised(buffer, text, "equalPower", [](std::string_view t) {
    const std::string cleaned = cleanText(t);
    if (cleaned == "equalPower") return cleaned;
    return std::string(lookupWord(cleaned, {"equalPower", "linear"}, "equalPower"));
  });
}

const char* kolo_settings_normalize_filler_mode(const char* text) {
  thread_local std::string buffer;
  return normalised(buffer, text, "off", normalizeFillerMode);
}

const char* kolo_settings_normalize_playlist_name(const char* text) {
  thread_local std::string buffer;
  return normalised(buffer, text, "Default", playlistName);
}

int32_t kolo_audience_text_max_length(void) { return 512; }
int32_t kolo_audience_text_field_count(void) { return 5; }
int32_t kolo_event_recovery_schema_version(void) { return 2; }
int32_t kolo_default_skip_seconds(void) { return 15; }
const char* kolo_audience_default_marquee_direction(void) { return "rightToLeft"; }
int32_t kolo_audience_default_marquee_size(void) { return 36; }
const char* kolo_audience_default_marquee_position(void) { return "top"; }
double kolo_audience_default_text_shadow_strength(void) { return 0.72; }
int32_t kolo_default_enabled(void) { return 1; }
double kolo_default_music_fade_seconds(void) { return 4.0; }
double kolo_default_crossfader(void) { return 0.0; }
double kolo_default_gain(void) { return 1.0; }
const char* kolo_filler_default_playlist_name(void) { return "Default"; }
double kolo_default_filler_volume(void) { return 0.45; }
double kolo_default_music_volume(void) { return 0.85; }
int32_t kolo_default_remote_queue_port(void) { return 80; }
int32_t kolo_default_statistics_snapshot_limit(void) { return 500; }
int32_t kolo_default_application_font_size(void) { return 15; }
int32_t kolo_library_default_page_size(void) { return 250; }
int32_t kolo_library_page_size_option_count(void) { return static_cast<int32_t>(kPageSizes.size()); }
int32_t kolo_library_search_page_size(void) { return 256; }
int32_t kolo_library_query_max_length(void) { return 256; }
int32_t kolo_duplicate_check_recent_count(void) { return 25; }
int32_t kolo_recovery_backup_count(void) { return 50; }
int32_t kolo_recovery_archive_keep_count(void) { return 50; }
uint64_t kolo_recovery_archive_max_bytes(void) { return 268435456; }
uint64_t kolo_session_file_max_bytes(void) { return 33554432; }
uint64_t kolo_settings_file_max_bytes(void) { return 1048576; }
uint64_t kolo_frame_max_bytes(void) { return 67108864; }
int32_t kolo_max_list_items(void) { return 10000; }
int32_t kolo_history_row_limit(void) { return 2000; }
int32_t kolo_remote_max_connections(void) { return 64; }
int32_t kolo_remote_search_result_limit(void) { return 120; }
int32_t kolo_remote_search_min_query_length(void) { return 3; }
int32_t kolo_remote_search_query_max_length(void) { return 120; }
// The body limit sits inside the request limit so that it can act.
uint64_t kolo_remote_max_request_bytes(void) { return 131072; }
uint64_t kolo_remote_max_body_bytes(void) { return 65536; }
uint64_t kolo_remote_max_target_bytes(void) { return 2048; }
int32_t kolo_remote_request_log_limit(void) { return 2048; }
int32_t kolo_remote_request_timeout_seconds(void) { return 30; }
int32_t kolo_lyrics_sync_limit_ms(void) { return 5000; }
uint64_t kolo_performance_probe_default_bytes(void) { return 104857600; }
int32_t kolo_common_cache_default_entries(void) { return 25000; }
int32_t kolo_common_cache_min_entries(void) { return 100; }
int32_t kolo_common_cache_max_entries(void) { return 50000; }

int32_t kolo_audience_text_field_default_font_size(uint32_t i) { return indexed(kFieldFontSizes, i, 0); }
int32_t kolo_audience_text_field_default_x(uint32_t i) { return indexed(kFieldX, i, 0); }
int32_t kolo_audience_text_field_default_y(uint32_t i) { return indexed(kFieldY, i, 0); }
int32_t kolo_library_page_size_option(uint32_t i) { return indexed(kPageSizes, i, 250); }
const char* kolo_diagnostics_option_name(uint32_t i) { return indexed<const char*>(kDiagnosticsOptions, i, ""); }
int32_t kolo_filler_extension_count(void) { return static_cast<int32_t>(kFillerExtensions.size()); }
const char* kolo_filler_extension(uint32_t i) { return indexed<const char*>(kFillerExtensions, i, ""); }
int32_t kolo_import_extension_count(void) { return static_cast<int32_t>(kImportExtensions.size()); }
const char* kolo_import_extension(uint32_t i) { return indexed<const char*>(kImportExtensions, i, ""); }
int32_t kolo_soundboard_extension_count(void) { return static_cast<int32_t>(kSoundboardExtensions.size()); }
const char* kolo_soundboard_extension(uint32_t i) { return indexed<const char*>(kSoundboardExtensions, i, ""); }

}  // extern "C"
