// The flat entry through which the host inspects or edits an audio file
// reached only through its stream callback.
#pragma once

#include "stream/caller_stream.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Receives the reply (compact JSON, valid only during the call); the extra
// range is always null and 0.
typedef void (*kolo_media_result_callback)(const uint8_t* reply, uint64_t reply_length,
                                           const uint8_t* extra, uint64_t extra_length,
                                           void* result_context);

// With a null callback nothing happens. Otherwise the result callback runs
// exactly once before the entry returns. A null request inspects only.
void kolo_media_request(kolo_stream_callback stream_callback, void* stream_context,
                        const uint8_t* request, uint64_t request_length,
                        kolo_media_result_callback result_callback, void* result_context);

#ifdef __cplusplus
}  // extern "C"
#endif
