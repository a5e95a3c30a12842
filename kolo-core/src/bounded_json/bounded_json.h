// Member lookup and string decoding over small JSON documents without a tree:
// one validating pass, byte ranges into the caller's text.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { KOLO_JSON_MAX_DOCUMENT = 1048576, KOLO_JSON_MAX_DEPTH = 32 };

// Finds the raw value text of the top-level member `name` (raw bytes, not
// escaped). NotFound when the document is a valid object without it.
NativeStatus kolo_json_scan_tokens(const uint8_t* document, uint64_t document_length,
                                   const uint8_t* name, uint64_t name_length,
                                   uint64_t* value_offset_out, uint64_t* value_length_out);

// Decodes one JSON string token (quotes included) into `buffer`; a null buffer
// with capacity 0 asks for the decoded length only.
NativeStatus kolo_json_decode_token(const uint8_t* token, uint64_t token_length, uint8_t* buffer,
                                    uint64_t capacity, uint64_t* decoded_length_out);

#ifdef __cplusplus
}  // extern "C"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::bounded_json {

struct Member {
  std::string name;  // decoded
  uint64_t start = 0;
  uint64_t length = 0;  // raw value text, quotes and brackets included
};

// The top-level members whose decoded names equal one of `wanted`, in order of
// first occurrence; a repeated member replaces the earlier value range.
NativeStatus collect_members(std::string_view document, std::span<const std::string_view> wanted,
                             std::vector<Member>& members);

// The decoded content of a view holding exactly one string token.
std::optional<std::string> decode_string(std::string_view token);

}  // namespace kolo::bounded_json
#endif
