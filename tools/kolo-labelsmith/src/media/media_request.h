// The flat entry through which the host inspects or edits an audio file
// reached only through its stream callback.
#pragma once

#include "entry/tag_result.h"
#include "stream/caller_stream.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// With a null callback nothing happens. Otherwise the result callback runs
// exactly once before the entry returns, with the reply as compact JSON and
// an empty tag range. A null request inspects only.
void kolo_media_request(kolo_stream_callback stream_callback, void* stream_context,
                        const uint8_t* request, uint64_t request_length,
                        TagResultCallback result_callback, void* result_context);

#ifdef __cplusplus
}  // extern "C"
#endif
