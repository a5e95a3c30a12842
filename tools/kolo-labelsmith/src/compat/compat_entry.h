// Flat entry through which the workbench asks for a compatibility review or
// plan of a leading ID3v2 tag, after the request's ordinary edits.
#pragma once

#include "entry/tag_result.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Tag at most 16 MiB + 10 bytes; request (JSON or GCF) at most 32 MiB with the
// plan under "__id3". The callback runs exactly once (never with a null
// callback) with the report and, when ready, the converted tag.
void kolo_compatibility_review(const uint8_t* tag, uint64_t tag_length, const uint8_t* request,
                               uint64_t request_length, TagResultCallback callback, void* host);

#ifdef __cplusplus
}  // extern "C"
#endif
