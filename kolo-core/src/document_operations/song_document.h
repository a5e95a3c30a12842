// The facts the host needs from a song's JSON sidecar document.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_song_document kolo_song_document;

typedef struct kolo_song_document_result {
  const uint8_t* artist;
  uint64_t artist_length;
  const uint8_t* song_title;
  uint64_t song_title_length;
  const uint8_t* media_path;
  uint64_t media_path_length;
  uint64_t flags;
} kolo_song_document_result;

enum {
  KOLO_SONG_FILE_PAIR_BAD = 1,
  KOLO_SONG_VENUE_FAVORITE = 2,
  KOLO_SONG_HAS_TEXT = 4,
};

// Reads the sidecar for the media file `expected_media_path`. Null (result
// untouched) only for refused arguments; a sidecar that is unreadable or
// belongs to another file gives empty texts and flags 0. The result's views
// stay valid until kolo_song_document_free.
kolo_song_document* kolo_song_document_parse(const uint8_t* document, uint64_t document_length,
                                             const uint8_t* expected_media_path,
                                             uint64_t expected_media_path_length,
                                             kolo_song_document_result* result);

void kolo_song_document_free(kolo_song_document* record);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_song_document_result) == 56);
static_assert(offsetof(kolo_song_document_result, song_title) == 16);
static_assert(offsetof(kolo_song_document_result, media_path) == 32);
static_assert(offsetof(kolo_song_document_result, flags) == 48);
#endif
