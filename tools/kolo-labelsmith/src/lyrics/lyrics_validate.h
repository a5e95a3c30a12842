// Flat entry through which the workbench asks whether an edited list of lyric
// records would be accepted; it reads no file and writes nothing.
#pragma once

#include "entry/tag_result.h"

#ifdef __cplusplus
extern "C" {
#endif

// Request (JSON or GCF, at most 32 MiB): {"version", "source", "limited",
// "records"}. Reply, exactly once unless the callback is null: {"ok": true}
// or {"ok": false, "error": message}; the tag range is always empty.
void kolo_lyrics_validate(const uint8_t* request, uint64_t length, TagResultCallback callback, void* host);

#ifdef __cplusplus
}  // extern "C"
#endif
