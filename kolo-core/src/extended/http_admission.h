// Whether a connection's buffered bytes hold one complete, acceptable
// HTTP/1.0 or HTTP/1.1 request: wait, complete, or refuse with 400/413/414.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  KOLO_HTTP_INCOMPLETE = 0,
  KOLO_HTTP_COMPLETE = 1,
  KOLO_HTTP_BAD_REQUEST = 400,
  KOLO_HTTP_TOO_LARGE = 413,
  KOLO_HTTP_TARGET_TOO_LONG = 414
};

enum {
  KOLO_HTTP_REASON_NONE = 0,
  KOLO_HTTP_REASON_REQUEST_TOO_LARGE = 1,
  KOLO_HTTP_REASON_BODY_TOO_LARGE = 2,
  KOLO_HTTP_REASON_CONTENT_LENGTH = 3,
  KOLO_HTTP_REASON_REQUEST_LINE = 4,
  KOLO_HTTP_REASON_HEADERS = 5
};

// Positions are filled only for KOLO_HTTP_COMPLETE; the method starts at 0
// and the body, if any, at header_end + 4.
typedef struct KoloHttpAdmission {
  uint32_t outcome;
  uint32_t reason;
  uint64_t request_length;
  uint64_t header_end;
  uint64_t method_length;
  uint64_t target_offset;
  uint64_t target_length;
} KoloHttpAdmission;

// Ok whenever the record was written; InvalidArgument (record untouched) for
// a bad buffer view or record pointer, or a buffer overlapping the record.
// A target limit of UINT64_MAX means no limit.
NativeStatus kolo_http_admit_request(const uint8_t* buffer, uint64_t buffer_length, uint64_t max_request_length,
                                     uint64_t max_content_length, uint64_t max_target_length,
                                     KoloHttpAdmission* admission);

#ifdef __cplusplus
}  // extern "C"

#include <string_view>

namespace kolo::extended {

KoloHttpAdmission admit_request(std::string_view buffer, uint64_t max_request_length,
                                uint64_t max_content_length, uint64_t max_target_length);

}  // namespace kolo::extended

static_assert(sizeof(KoloHttpAdmission) == 48);
static_assert(offsetof(KoloHttpAdmission, request_length) == 8);
#endif
