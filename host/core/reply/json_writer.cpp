#include "reply/json_writer.h"

#include "native_calls/json_text.h"

#include <charconv>
#include <cstdio>

namespace kolo::core {

std::string generalNumberText(double value) {
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%g", value);
  return std::string(buffer, static_cast<size_t>(length));
}

std::string roundTripNumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void JsonWriter::separate() {
  if (afterValue_) out_ += ',';
  afterValue_ = false;
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  out_ += '"';
  out_ += name;
  out_ += "\":";
  return *this;
}

JsonWriter& JsonWriter::escapedKey(std::string_view name) {
  separate();
  out_ += '"';
  out_ += jsonEscapeCoreText(name);
  out_ += "\":";
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view value) {
  separate();
  out_ += '"';
  out_ += jsonEscapeCoreText(value);
  out_ += '"';
  afterValue_ = true;
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t value) { return raw(std::to_string(value)); }

JsonWriter& JsonWriter::count(uint64_t value) { return raw(std::to_string(value)); }

JsonWriter& JsonWriter::boolean(bool value) { return raw(value ? "true" : "false"); }

JsonWriter& JsonWriter::null() { return raw("null"); }

JsonWriter& JsonWriter::general(double value) { return raw(generalNumberText(value)); }

JsonWriter& JsonWriter::roundTrip(double value) { return raw(roundTripNumberText(value)); }

JsonWriter& JsonWriter::raw(std::string_view json) {
  separate();
  out_ += json;
  afterValue_ = true;
  return *this;
}

}  // namespace kolo::core
