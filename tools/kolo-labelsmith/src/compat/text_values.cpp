#include "compat/text_values.h"

#include "rich/user_text.h"
#include "text/unicode_text.h"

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

Result<std::vector<uint8_t>> encode_text(std::string_view text, uint8_t encoding) {
  switch (encoding) {
    case 0: {
      std::vector<uint8_t> out;
      for (char32_t c : text::to_chars(text)) {
        if (c > 0xFF) return lib::fail("Text is not representable in Latin-1");
        out.push_back(static_cast<uint8_t>(c));
      }
      return out;
    }
    case 1: {
      // The shared writer of version 3 frames puts encoding byte 1 first.
      auto payload = lib::encode_id3_text(text, 3);
      return std::vector<uint8_t>(payload.begin() + 1, payload.end());
    }
    case 3:
      return std::vector<uint8_t>(text.begin(), text.end());
    default:
      return lib::fail("Invalid encoding");
  }
}

Result<std::vector<uint8_t>> encode_terminated_text(std::string_view text, uint8_t encoding) {
  auto out = encode_text(text, encoding);
  if (out) out->resize(out->size() + lib::terminator_width(encoding), 0);
  return out;
}

Result<std::vector<uint8_t>> text_frame_body(uint8_t encoding, std::string_view text) {
  auto encoded = encode_text(text, encoding);
  if (!encoded) return encoded;
  encoded->insert(encoded->begin(), encoding);
  return encoded;
}

std::vector<uint8_t> frame_bytes(std::string_view id, Bytes body, uint16_t flags, uint8_t version) {
  std::vector<uint8_t> out;
  rich::write_frame(out, id, body, version);
  out[8] = static_cast<uint8_t>(flags >> 8);
  out[9] = static_cast<uint8_t>(flags & 0xFF);
  return out;
}

Result<std::vector<uint8_t>> wrap_tag(uint8_t version, Bytes frames) {
  if (frames.size() > lib::kMaxId3Size) return lib::fail("Converted ID3 tag exceeds 16 MiB");
  const auto size = static_cast<uint32_t>(frames.size());
  std::vector<uint8_t> out{'I',
                           'D',
                           '3',
                           version,
                           0,
                           0,
                           static_cast<uint8_t>((size >> 21) & 0x7F),
                           static_cast<uint8_t>((size >> 14) & 0x7F),
                           static_cast<uint8_t>((size >> 7) & 0x7F),
                           static_cast<uint8_t>(size & 0x7F)};
  out.insert(out.end(), frames.begin(), frames.end());
  return out;
}

std::optional<std::pair<size_t, std::string>> find_single_text(const std::vector<lib::Id3Frame>& frames,
                                                                std::string_view id) {
  std::optional<size_t> found;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != id) continue;
    if (found) return std::nullopt;
    found = i;
  }
  if (!found) return std::nullopt;
  const Bytes body = frames[*found].body();
  if (body.empty()) return std::nullopt;
  auto text = decode_text_value(body.subspan(1), body[0], body.subspan(1));
  if (!text) return std::nullopt;
  return std::pair{*found, std::move(*text)};
}

bool in_frame_list(std::string_view list, std::string_view id) {
  size_t pos = 0;
  while (pos < list.size()) {
    while (pos < list.size() && text::is_white_space(static_cast<unsigned char>(list[pos]))) ++pos;
    size_t end = pos;
    while (end < list.size() && !text::is_white_space(static_cast<unsigned char>(list[end]))) ++end;
    if (end > pos && list.substr(pos, end - pos) == id) return true;
    pos = end;
  }
  return false;
}

}  // namespace kolo::compat
