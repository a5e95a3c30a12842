// The project's JSON value: insertion-ordered objects and exact number kinds.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// A JSON string literal of the bytes: quotation marks, escapes for '"', '\\' and
// control bytes; every other byte is copied unchanged.
void append_quoted(std::string& out, std::string_view text);
inline std::string quote(std::string_view text) {
  std::string out;
  append_quoted(out, text);
  return out;
}

// Adds members to one object in constant time each, where the object's own
// lookup is linear: a new key goes to the end, a repeated key keeps its place.
class MemberSlots {
 public:
  explicit MemberSlots(Value& object) : object_(&object) {}

  // The slot for `key`, empty when new; `repeated` tells whether it existed.
  Value& slot(std::string key, bool& repeated);

 private:
  Value* object_;
  std::unordered_map<std::string, size_t> index_;  // built once the object is no longer small
};

// The text with every invalid UTF-8 sequence replaced by U+FFFD, so that a
// message quoting part of its input can always be written as a JSON string.
std::string valid_utf8(std::string_view text);

// Arrays and objects read inside each other; one more level fails.
inline constexpr int kMaxNesting = 127;

// Reads one JSON document strictly: a leading byte-order mark fails, at most
// kMaxNesting levels, only space, tab, line feed and carriage return around the
// value, and a repeated key keeps its first position with the last value.
// Failures read "<description> at line N column M".
Outcome<Value> read_document(std::string_view text);

}  // namespace kolo::json
