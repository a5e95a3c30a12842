// Flat entry that re-encodes a structured document as JSON, GCF or the shorter.
#pragma once

#include "native/native_status.h"

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// `format`: 0 JSON, 1 GCF, 2 auto. `length` must be 1 to 67108864. The callback
// runs at most once, with bytes valid only during the call; its return value is
// ignored. True when it received the converted document.
bool kolo_structured_convert(const uint8_t* input, uint64_t length, int32_t format,
                             kolo_result_callback callback, void* host);

#ifdef __cplusplus
}  // extern "C"
#endif
