#include "caf/caf_chunks.h"

#include "container/byte_io.h"
#include "native/utf8.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace kolo::caf {
namespace {

using container::be;
using media::fail;

constexpr uint64_t kMaxFile = uint64_t{1} << 32;
constexpr uint64_t kMaxChunks = 65536;
constexpr uint64_t kMaxEntries = 65536;

bool type_is(const std::array<char, 4>& type, const char* name) { return std::memcmp(type.data(), name, 4) == 0; }

}  // namespace

Result<Bytes> read_at(const media::CallerStream& stream, uint64_t offset, uint64_t length) {
  return container::read_at(stream, offset, length);
}

Result<std::string> read_string(std::string_view body, size_t& position) {
  const size_t end = position < body.size() ? body.find('\0', position) : std::string_view::npos;
  if (end == std::string_view::npos) return fail("Missing CAF string terminator");
  std::string out(body.substr(position, end - position));
  position = end + 1;
  return out;
}

Result<std::string> decode_utf8(std::string_view bytes) {
  if (!native::utf8_valid(bytes)) return fail("Invalid CAF UTF-8 retained read only");
  return std::string(bytes);
}

Result<CafInfo> parse_information(std::string_view body) {
  if (body.size() < 4) return fail("Truncated CAF Information count");
  const auto* raw = reinterpret_cast<const uint8_t*>(body.data());
  const uint64_t count = be(std::span(raw, body.size()), 0, 4);
  if (count > kMaxEntries) return fail("CAF Information exceeds bounds");
  CafInfo info;
  size_t position = 4;
  for (uint64_t i = 0; i < count; ++i) {
    auto key = read_string(body, position);
    if (!key) return key.failure();
    if (key->empty()) return fail("Empty CAF Information key");
    auto value = read_string(body, position);
    if (!value) return value.failure();
    info.entries.push_back({std::move(*key), std::move(*value)});
  }
  info.tail = std::string(body.substr(position));
  return info;
}

Result<CafChunks> read_chunks(const media::CallerStream& stream) {
  auto size_result = container::stream_size(stream);
  if (!size_result) return size_result.failure();
  const uint64_t size = *size_result;
  if (size < 68 || size > kMaxFile) return fail("CAF file length exceeds bounds");
  auto head = read_at(stream, 0, 8);
  if (!head) return head.failure();
  if (std::memcmp(head->data(), "caff", 4) != 0 || be(*head, 4, 2) != 1) return fail("Unsupported CAF header/version");
  CafChunks out;
  if (be(*head, 6, 2) != 0) {
    out.warnings.push_back("Unknown CAF file flags; metadata read only");
    out.read_only = true;
  }

  bool desc = false, pakt = false, data = false;
  uint64_t info_total = 0, bytes_per_packet = 0, frames_per_packet = 0;
  uint64_t offset = 8;
  while (offset < size) {
    if (out.chunks.size() == kMaxChunks || size - offset < 12) return fail("CAF chunk count/extent exceeds bounds");
    auto header = read_at(stream, offset, 12);
    if (!header) return header.failure();
    CafChunk chunk;
    chunk.offset = offset;
    std::memcpy(chunk.type.data(), header->data(), 4);
    const uint64_t remaining = size - offset - 12;
    const uint64_t raw_size = be(*header, 4, 8);
    if (type_is(chunk.type, "data") && raw_size == UINT64_MAX) {
      chunk.size = remaining;
    } else if (raw_size >> 63) {
      return fail("Unsupported negative CAF chunk extent");
    } else if (raw_size > remaining) {
      return fail("Truncated CAF chunk");
    } else {
      chunk.size = raw_size;
    }
    if (out.chunks.empty() && !(type_is(chunk.type, "desc") && chunk.size == 32)) {
      return fail("CAF description must be first and 32 bytes");
    }
    if (type_is(chunk.type, "desc")) {
      if (desc) return fail("Ambiguous CAF description");
      desc = true;
      auto body = read_at(stream, offset + 12, 32);
      if (!body) return body.failure();
      double rate;
      const uint64_t rate_bits = be(*body, 0, 8);
      std::memcpy(&rate, &rate_bits, 8);
      const uint64_t channels = be(*body, 24, 4);
      if (!std::isfinite(rate) || rate <= 0 || rate > 768000 || channels < 1 || channels > 64) {
        return fail("CAF rate/channels exceed supported bounds");
      }
      bytes_per_packet = be(*body, 16, 4);
      frames_per_packet = be(*body, 20, 4);
    } else if (type_is(chunk.type, "pakt")) {
      if (chunk.size < 24 || pakt) return fail("Invalid/duplicate CAF Packet Table");
      pakt = true;
      auto body = read_at(stream, offset + 12, 24);
      if (!body) return body.failure();
      const bool negative = (be(*body, 0, 8) >> 63) || (be(*body, 8, 8) >> 63) || (be(*body, 16, 4) >> 31) ||
                            (be(*body, 20, 4) >> 31);
      if (negative) return fail("Invalid CAF Packet Table counts");
    } else if (type_is(chunk.type, "data")) {
      if (chunk.size < 4 || data) return fail("CAF requires exactly one Audio Data chunk");
      data = true;
    } else if (type_is(chunk.type, "midi")) {
      out.has_midi = true;
    } else if (type_is(chunk.type, "info")) {
      info_total += chunk.size;
      if (info_total > kMaxInformation) return fail("CAF Information exceeds 16 MiB");
      auto body = read_at(stream, offset + 12, chunk.size);
      if (!body) return body.failure();
      auto info = parse_information(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
      if (!info) return info.failure();
      if (out.has_info) {
        out.warnings.push_back("Multiple CAF Information chunks retained read only");
        out.read_only = true;
      } else {
        out.info = std::move(*info);
        out.has_info = true;
        out.info_index = out.chunks.size();
      }
    }
    out.chunks.push_back(chunk);
    offset += 12 + chunk.size;
  }
  if (!data) return fail("Missing CAF Audio Data");
  if ((bytes_per_packet == 0 || frames_per_packet == 0) && !pakt) {
    return fail("Variable CAF packets require a Packet Table");
  }

  std::unordered_set<std::string> keys;
  bool entries_bad = false;
  for (const auto& entry : out.info.entries) {
    if (!native::utf8_valid(entry.key) || !native::utf8_valid(entry.value) || !keys.insert(entry.key).second) {
      entries_bad = true;
    }
  }
  if (entries_bad) {
    out.read_only = true;
    if (out.warnings.empty()) out.warnings.push_back("Duplicate/invalid UTF-8 CAF entries retained read only");
  }
  if (out.has_midi) {
    out.warnings.push_back("MIDI takes precedence over CAF key/tempo text; those fields are read only");
  }
  out.warnings.push_back("CAF has no standard embedded-picture field; other chunks are preserved");
  return out;
}

}  // namespace kolo::caf
