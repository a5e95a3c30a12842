// The display and search texts of one remote song request from a singer's phone.
#pragma once

#include "utf16/utf16_text.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_remote_request_texts {
  kolo_utf16_text singer;
  kolo_utf16_text requested_by;
  kolo_utf16_text peer;  // the client's address, or "Remote"
  kolo_utf16_text code;  // "singerCode", else "code"
  kolo_utf16_text title;
  kolo_utf16_text song;
  kolo_utf16_text query;
  kolo_utf16_text path_base_name;
  kolo_utf16_text artist;
  kolo_utf16_text path;
  int32_t song_id;  // the host's copy; the entry reads its song id argument
  uint32_t reserved;
} kolo_remote_request_texts;

// Order of the eight texts written to the caller's array.
enum {
  KOLO_REQUEST_SINGER_NAME,
  KOLO_REQUEST_REQUESTER,
  KOLO_REQUEST_SINGER_CODE,
  KOLO_REQUEST_SONG_TITLE,
  KOLO_REQUEST_ARTIST,
  KOLO_REQUEST_PATH,
  KOLO_REQUEST_SEARCH_TEXT,
  KOLO_REQUEST_PEER,
  KOLO_REQUEST_TEXT_COUNT
};

typedef struct kolo_remote_request kolo_remote_request;

// Null (output untouched) for refused arguments; the eight views stay valid
// until kolo_remote_request_free.
kolo_remote_request* kolo_remote_request_project(const kolo_remote_request_texts* texts,
                                                 int32_t song_id, kolo_utf16_text* output);
void kolo_remote_request_free(kolo_remote_request* record);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_remote_request_texts) == 168);
static_assert(offsetof(kolo_remote_request_texts, path) == 144);
static_assert(offsetof(kolo_remote_request_texts, song_id) == 160);
#endif
