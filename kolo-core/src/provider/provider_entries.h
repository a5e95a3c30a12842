// Flat entries for provider codes: normalising a text, and the bracketed
// provider group of a file name checked against the host's provider table.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { KOLO_PROVIDER_MAX_TEXT = 32768, KOLO_PROVIDER_MAX_TABLE = 1024 };

// Writes the code (0 to 3 bytes, no terminator); length 0 when the text holds none.
NativeStatus kolo_provider_code_normalize(const uint8_t* text, uint64_t text_length, uint8_t* code,
                                         uint64_t code_capacity, uint64_t* code_length);

// Writes the display text as an offset and length into `name`, and the code
// (length 0 when the name carries no known one).
NativeStatus kolo_provider_from_filename(const uint8_t* name, uint64_t name_length, const KoloView* table,
                                         uint64_t table_count, uint64_t* display_offset,
                                         uint64_t* display_length, uint8_t* code, uint64_t code_capacity,
                                         uint64_t* code_length);

#ifdef __cplusplus
}  // extern "C"
#endif
