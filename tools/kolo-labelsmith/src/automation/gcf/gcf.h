// GCF text, generic profile: a complete snapshot of one value.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kolo::automation::gcf {

// Refusal of a text longer than `max_bytes` or nested deeper than the decoder reads.
inline constexpr std::string_view kBeyondLimits = "GCF output exceeds the byte or nesting limit";

// The text always starts with "GCF profile=generic" and ends with a line feed.
// Besides kBeyondLimits, only an unsigned integer above the signed 64-bit
// range is refused.
json::Outcome<std::string> encode(const json::Value& value, uint64_t max_bytes = UINT64_MAX);

// Reads the text from its header line on; the first fault is the message. A
// value whose compact JSON would pass `max_json_bytes` fails with "Decoded input
// exceeds byte limit" as soon as that is certain.
json::Outcome<json::Value> decode(std::string_view text,
                                  uint64_t max_json_bytes = UINT64_MAX);

}  // namespace kolo::automation::gcf
