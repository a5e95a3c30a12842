// Clean-up and cutting of UTF-8 text held in the host's byte strings, the
// sensitive-key test, bounded whole numbers and the playback tail window.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Rounds half away from zero into [minimum, maximum]; NaN and infinities give
// the fallback.
int32_t kolo_round_clamp_i32(double value, int32_t fallback, int32_t minimum, int32_t maximum);

// 1 when one of the words occurs in the key (an empty word always does),
// 0 when none does, 2 for a bad argument.
uint8_t kolo_settings_key_is_sensitive(const void* key, uint64_t key_length, const KoloView* words,
                                       uint64_t word_count);

// True when the three lowest flag bits are set and the position (ms) lies in
// the last `window` seconds (clamped to its bounds) of the duration (ms).
uint8_t kolo_playback_in_tail_window(uint32_t flags, double position_ms, double duration_ms,
                                     double window_s, double window_min_s, double window_max_s);

// The functions below return a length, or all bits set for a bad view.

// Replaces ill-formed UTF-8 with spaces in place.
uint64_t kolo_utf8_cleanup(void* text, uint64_t length);

// Line and paragraph separators and C1 controls become spaces, in place.
uint64_t kolo_text_separators_to_space(void* text, uint64_t length);

// The longest well-formed prefix within `budget` bytes (the whole text when
// it fits the budget).
uint64_t kolo_utf8_truncate(const void* text, uint64_t length, uint64_t budget);

// The byte length of the first `characters` characters.
uint64_t kolo_utf8_char_offset(const void* text, uint64_t length, uint64_t characters);

#ifdef __cplusplus
}  // extern "C"
#endif
