// Backslash escaping in two passes: a size query (null buffer, capacity 0),
// then a write into a buffer of at least that size. No surrounding quotes.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Kind returned when the needed length would not fit in 64 bits.
enum { KOLO_ESCAPE_LENGTH_OVERFLOW = 5 };

// JSON string body: \b \t \n \f \r \" \\ and \u00XX for other control bytes.
NativeStatus kolo_json_string_escape(const void* input, uint64_t length, void* buffer,
                                     uint64_t capacity, uint64_t* written_out);

// Tab, line feed, carriage return and backslash become \t \n \r \\.
NativeStatus kolo_text_field_escape(const void* input, uint64_t length, void* buffer,
                                    uint64_t capacity, uint64_t* written_out);

// Inverse of the field escape; any other escaped byte stands for itself.
NativeStatus kolo_text_field_unescape(const void* input, uint64_t length, void* buffer,
                                      uint64_t capacity, uint64_t* written_out);

#ifdef __cplusplus
}  // extern "C"
#endif
