// The leading ID3v2.3/ID3v2.4 tag reader: accepts only tags that can be
// rewritten byte for byte and refuses everything else with one message.
#pragma once

#include "id3/frame_bytes.h"
#include "id3/id3_text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolo::lib {

inline constexpr uint32_t kMaxId3Size = 16777216;  // after the 10-byte header
inline constexpr size_t kMaxId3Frames = 65536;

struct Id3Frame {
  std::string id;                 // four characters A-Z / 0-9
  FrameBytes raw;                 // 10-byte header and payload exactly as stored
  std::array<uint8_t, 2> flags{};  // status and format flag bytes

  // The payload: everything after the 10-byte header.
  Bytes body() const { return Bytes(raw).subspan(10); }
  bool flagged() const { return flags[0] != 0 || flags[1] != 0; }
};

struct Id3Tag {
  std::vector<Id3Frame> frames;  // file order; a frame's position is its source index
  // Basic fields in insertion order: title, artist, album, year, track, genre, comment.
  std::vector<std::pair<std::string, std::string>> fields;
  uint32_t tag_size = 0;  // 10 + header size, or 0 without a tag
  uint8_t version = 4;    // major version, or 4 without a tag

  const std::string* field(std::string_view name) const;
};

// Total tag size (10 + size), or 0 when the span does not start with "ID3".
Result<uint32_t> parse_id3_header(Bytes span);

// The 28-bit value of a four-byte syncsafe integer.
Result<uint32_t> decode_syncsafe(Bytes bytes);

// The frames own one copy of the bytes they cover.
Result<Id3Tag> parse_id3_tag(Bytes span);
// The frames keep the (non-null) buffer alive and read their bytes from it
// instead of copying them; the buffer must not change afterwards.
Result<Id3Tag> parse_id3_tag(std::shared_ptr<const std::vector<uint8_t>> bytes);

// CRC-32 of ISO-HDLC / IEEE 802.3; 0 for no bytes.
uint32_t crc32(Bytes bytes);

// A 32-bit big-endian integer (frame sizes in version 3, chapter times and offsets).
inline uint32_t read_be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// True for the eight frames the reader interprets and whose flags it checks.
bool is_editable_frame(std::string_view id);

}  // namespace kolo::lib
