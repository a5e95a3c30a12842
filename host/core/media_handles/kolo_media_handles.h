/* CD+G renderer and lyric timeline handles of the Kolo host core.
 *
 * No locks: a handle is used by one thread at a time. A timeline is read-only
 * once made and may then be read from any thread; its texts stay valid until
 * it is freed. */
#ifndef KOLO_MEDIA_HANDLES_H
#define KOLO_MEDIA_HANDLES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_cdg_renderer kolo_cdg_renderer;
typedef struct kolo_lyric_timeline kolo_lyric_timeline;

/* CD+G renderer: 300 x 216 RGBA frames, 1200 bytes per row. */
kolo_cdg_renderer* kolo_cdg_renderer_create(void);
void kolo_cdg_renderer_free(kolo_cdg_renderer* renderer);
int kolo_cdg_renderer_load(kolo_cdg_renderer* renderer, const char* path);
/* The callback cancels when it returns non-zero; null never cancels. */
int kolo_cdg_renderer_prepare_seek_checkpoints(kolo_cdg_renderer* renderer, int (*cancel)(void*),
                                               void* user);
int kolo_cdg_renderer_render_to(kolo_cdg_renderer* renderer, double seconds);
const uint8_t* kolo_cdg_renderer_pixels(kolo_cdg_renderer* renderer);
uint64_t kolo_cdg_renderer_pixels_size(kolo_cdg_renderer* renderer);
int32_t kolo_cdg_renderer_width(kolo_cdg_renderer* renderer);
int32_t kolo_cdg_renderer_height(kolo_cdg_renderer* renderer);
uint64_t kolo_cdg_renderer_frame_serial(kolo_cdg_renderer* renderer);
uint32_t kolo_cdg_renderer_render_stat(kolo_cdg_renderer* renderer);

/* One SYLT record. */
typedef struct kolo_lyric_segment {
  uint32_t timestamp;
  const char* text;
  uint64_t text_length;
} kolo_lyric_segment;

typedef struct kolo_lyric_cue_view {
  int64_t start_ms;
  int64_t end_ms; /* 0 when the cue has none */
  int32_t has_end;
  const char* text;
  const char* voice; /* empty when none */
  uint32_t word_count;
} kolo_lyric_cue_view;

typedef struct kolo_lyric_word_view {
  int64_t start_ms;
  int64_t end_ms;
  int32_t has_end;
  const char* text;
  int32_t pitch;
  int32_t has_pitch;
  uint32_t note_type;
} kolo_lyric_word_view;

/* Profiles: 1 LRC lines, 2 LRC words, 3 SRT, 4 WebVTT, 5 UltraStar, 6 untimed
 * text. A handle comes back also when parsing failed (see _ok and _error);
 * null only when it cannot be allocated. */
kolo_lyric_timeline* kolo_lyric_timeline_parse(int profile, const char* text, uint64_t length);
kolo_lyric_timeline* kolo_lyric_timeline_from_sylt(const kolo_lyric_segment* segments, int count,
                                                   int timestamp_format, int content_type);
void kolo_lyric_timeline_free(kolo_lyric_timeline* timeline);
int kolo_lyric_timeline_ok(const kolo_lyric_timeline* timeline);
const char* kolo_lyric_timeline_error(const kolo_lyric_timeline* timeline);
const char* kolo_lyric_timeline_profile(const kolo_lyric_timeline* timeline);
uint64_t kolo_lyric_timeline_cue_count(const kolo_lyric_timeline* timeline);
int kolo_lyric_timeline_cue(const kolo_lyric_timeline* timeline, uint64_t cue_index,
                            kolo_lyric_cue_view* out);
int kolo_lyric_timeline_word(const kolo_lyric_timeline* timeline, uint64_t cue_index,
                             uint64_t word_index, kolo_lyric_word_view* out);
int64_t kolo_lyric_timeline_audio_start_ms(const kolo_lyric_timeline* timeline);
int kolo_lyric_timeline_audio_end_ms(const kolo_lyric_timeline* timeline, int64_t* out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KOLO_MEDIA_HANDLES_H */
