// Local control connections: message framing, the response format word and
// the token-checked command name.
#pragma once

#include "utf16/utf16_text.h"

#ifdef __cplusplus
extern "C" {
#endif

// kolo_local_frame_result.status
enum {
  KOLO_FRAME_WAIT = 0,
  KOLO_FRAME_COMPLETE = 1,
  KOLO_FRAME_OVER_LIMIT = 2,
  KOLO_FRAME_BAD_HEADER = 3,
  KOLO_FRAME_SURPLUS = 4,
};

typedef struct kolo_local_frame_result {
  uint32_t status;
  uint32_t framed;  // 1 when the message uses the "KOLO-DATA " byte-count header
  uint64_t offset;
  uint64_t length;
} kolo_local_frame_result;

enum { KOLO_RESPONSE_JSON = 0, KOLO_RESPONSE_GCF = 1, KOLO_RESPONSE_AUTO = 2 };

// Status kind of kolo_local_command_parse when the message token is refused.
enum { KOLO_STATUS_TOKEN_REFUSED = 3 };

// Finds the next message in the bytes received so far; false (nothing
// written) for a bad byte view or result pointer.
uint8_t kolo_local_frame_parse(const uint8_t* bytes, uint64_t length, uint64_t limit,
                               kolo_local_frame_result* result);

// "json" 0, "gcf" 1, "auto" 2, anything else -1.
int32_t kolo_response_format_parse(const char16_t* units, uint64_t count);

// When the message token is non-empty and equals the host's token, writes the
// cleaned command (at most `limit` units) into `out` (capacity in units) and
// its length. KOLO_STATUS_TOKEN_REFUSED when the tokens differ, BufferTooSmall
// when the cleaned command does not fit; nothing is written then.
NativeStatus kolo_local_command_parse(const char16_t* token, uint64_t token_count,
                                      const char16_t* host_token, uint64_t host_token_count,
                                      const char16_t* command, uint64_t command_count,
                                      uint64_t limit, char16_t* out, uint64_t out_capacity,
                                      uint64_t* out_length);

// A JSON number as an unsigned 64-bit integer: truncated when finite, not
// negative and below 2^64, else 0.
uint64_t kolo_f64_to_u64(double value);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_local_frame_result) == 24);
static_assert(offsetof(kolo_local_frame_result, framed) == 4);
static_assert(offsetof(kolo_local_frame_result, offset) == 8);
static_assert(offsetof(kolo_local_frame_result, length) == 16);
#endif
