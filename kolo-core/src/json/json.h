// The project's JSON value: insertion-ordered objects and exact number kinds.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kolo::json {

using Value = nlohmann::ordered_json;

// Deep equality where an integer never equals a float (1 != 1.0), signed and
// unsigned integers compare by value, and objects compare regardless of member order.
bool exact_equal(const Value& a, const Value& b);

// Compact text, members in their stored order, UTF-8 passed through unescaped.
std::string dump_compact(const Value& value);

}  // namespace kolo::json
