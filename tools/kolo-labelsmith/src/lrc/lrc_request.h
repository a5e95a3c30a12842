// Flat entry through which the workbench imports and exports LRC lyrics.
#pragma once

#include "entry/tag_result.h"

#ifdef __cplusplus
extern "C" {
#endif

// Request {"action":"parse","text":...} or {"action":"format","cues":[...],"metadata":[...]},
// JSON or GCF, at most 2 MiB. The callback runs exactly once (never with a null
// callback) with the parse report, {"ok":true,"text":...} or {"ok":false,"error":...}.
void kolo_lrc_request(const uint8_t* request, uint64_t request_length, TagResultCallback callback,
                      void* host_data);

#ifdef __cplusplus
}  // extern "C"
#endif
