// Flat entry through which the workbench reads and rewrites the leading ID3v2
// tag of an MP3: the rich view of the tag, and the rewritten tag when an edit
// document is given. It never touches a file.
#pragma once

#include "entry/tag_result.h"

#ifdef __cplusplus
extern "C" {
#endif

// `tag`: up to 16 MiB + 10 bytes that may begin with an ID3v2 tag (not null).
// `request`: an edit document (JSON or GCF, at most 32 MiB), or null with
// length 0 to inspect only. The callback, unless null, runs exactly once with
// the rich view of the tag as passed in and the rewritten tag (empty without
// a request), or with {"ok": false, "error": message} and no tag.
void kolo_rich_metadata_edit(const uint8_t* tag, uint64_t tag_length, const uint8_t* request,
                             uint64_t request_length, TagResultCallback callback, void* host);

#ifdef __cplusplus
}  // extern "C"
#endif
