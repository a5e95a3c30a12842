// Hand-written JSON replies: members in a fixed order, no white space, texts
// through the core's JSON string encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kolo::core {

// The general notation with six significant digits ("%g"): 0.75, 2.34568e+06.
std::string generalNumberText(double value);
// The shortest text that reads back to the same double: 1765470000.25.
std::string roundTripNumberText(double value);

// Appends values with the commas between them. Names passed to `key` are the
// writer's own literals and are written unescaped; `escapedKey` encodes one.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& escapedKey(std::string_view name);

  JsonWriter& text(std::string_view value);
  JsonWriter& integer(int64_t value);
  JsonWriter& count(uint64_t value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();
  JsonWriter& general(double value);    // "%g"
  JsonWriter& roundTrip(double value);  // shortest round-trip form
  // An already encoded JSON value.
  JsonWriter& raw(std::string_view json);

 private:
  void separate();

  std::string& out_;
  bool afterValue_ = false;
};

}  // namespace kolo::core
