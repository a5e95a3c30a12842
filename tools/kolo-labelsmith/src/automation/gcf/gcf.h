// GCF text, generic profile: a complete snapshot of one value.
#pragma once

#include "json/json.h"

#include <string>
#include <string_view>

namespace kolo::automation::gcf {

// The text always starts with "GCF profile=generic" and ends with a line feed.
// Only an unsigned integer above the signed 64-bit range is refused.
json::Outcome<std::string> encode(const json::Value& value);

// Reads the text from its header line on; the first fault is the message.
json::Outcome<json::Value> decode(std::string_view text);

}  // namespace kolo::automation::gcf
