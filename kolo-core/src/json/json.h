// The project's JSON value: insertion-ordered objects and exact number kinds.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kolo::json {

using Value = nlohmann::ordered_json;

// A result, or the one-line message of the first fault found.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::string error;

  static Outcome success(T v) { return Outcome{std::move(v), {}}; }
  static Outcome failure(std::string message) { return Outcome{std::nullopt, std::move(message)}; }
  explicit operator bool() const { return value.has_value(); }
};

// Deep equality where an integer never equals a float (1 != 1.0), signed and
// unsigned integers compare by value, and objects compare regardless of member order.
bool exact_equal(const Value& a, const Value& b);

// Compact text, members in their stored order, UTF-8 passed through unescaped.
std::string dump_compact(const Value& value);

// Arrays and objects read inside each other; one more level fails.
inline constexpr int kMaxNesting = 127;

// Reads one JSON document strictly: a leading byte-order mark fails, at most
// kMaxNesting levels, only space, tab, line feed and carriage return around the
// value, and a repeated key keeps its first position with the last value.
// Failures read "<description> at line N column M".
Outcome<Value> read_document(std::string_view text);

}  // namespace kolo::json
