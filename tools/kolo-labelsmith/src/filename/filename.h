// File names built from metadata fields by a template such as "%a - %t".
#pragma once

#include "json/json.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kolo::filename {

using json::Value;

struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A template request (or, with action "smart", a smart-name request) to its
// report {"ok": true, "filename": ...}; refusals throw Refusal.
Value apply_request(const Value& request);

// Field key of a code letter ("a") or long name ("artist"), or nullopt.
std::optional<std::string_view> placeholder_field(std::string_view name);

// Replaces every character a file name may not hold with "_".
std::string sanitize_characters(std::string_view text);

// 1 to 3 ASCII letters or digits after trimming white space, upper-cased.
std::optional<std::string> parse_provider_code(std::string_view text);

}  // namespace kolo::filename
