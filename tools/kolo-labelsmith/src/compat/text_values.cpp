#include "compat/text_values.h"

#include "rich/user_text.h"

#include <optional>

namespace kolo::compat {
namespace {

// With encoding 1, bytes without their own byte order mark borrow the one
// that starts the reference.
std::optional<std::vector<uint8_t>> borrow_mark(Bytes bytes, uint8_t encoding, Bytes reference) {
  if (encoding != 1 || lib::has_byte_order_mark(bytes) || !lib::has_byte_order_mark(reference)) {
    return std::nullopt;
  }
  std::vector<uint8_t> marked(reference.begin(), reference.begin() + 2);
  marked.insert(marked.end(), bytes.begin(), bytes.end());
  return marked;
}

}  // namespace

Result<std::string> decode_text_value(Bytes bytes, uint8_t encoding, Bytes reference) {
  if (encoding >= 4) return lib::fail("Unsupported ID3 text encoding");
  if (bytes.empty()) return std::string();
  if (auto marked = borrow_mark(bytes, encoding, reference)) return lib::decode_id3_text(*marked, encoding);
  return lib::decode_id3_text(bytes, encoding);
}

Result<std::vector<std::string>> split_text_values(Bytes payload, uint8_t encoding) {
  std::vector<std::string> values;
  Bytes rest = payload;
  while (true) {
    auto split = rich::read_terminated_text(rest, encoding);
    auto value = decode_text_value(split ? split->text : rest, encoding, payload);
    if (!value) return value.failure();
    values.push_back(std::move(*value));
    if (!split || split->remaining.empty()) return values;
    if (values.size() >= kMaxTextValues) return lib::fail("Too many text values");
    rest = split->remaining;
  }
}

Result<std::vector<std::string>> decode_text_values(Bytes payload, uint8_t encoding, Bytes reference) {
  if (auto marked = borrow_mark(payload, encoding, reference)) return split_text_values(*marked, encoding);
  return split_text_values(payload, encoding);
}

}  // namespace kolo::compat
