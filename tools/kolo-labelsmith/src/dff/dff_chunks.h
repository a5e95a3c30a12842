// DSDIFF files: the chunk walk, the sound property chunk, DST frames and
// index, the edited-master native text and the ID3 chunk.
#pragma once

#include "media/value_rules.h"
#include "stream/caller_stream.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::dff {

using media::Json;
using media::Result;
using media::Status;
using Bytes = std::vector<uint8_t>;

struct DffChunk {
  uint64_t position = 0;  // of the 12-byte header
  uint64_t size = 0;      // of the payload
  std::array<char, 4> id{};

  std::string_view id_text() const { return {id.data(), 4}; }
  // Header, payload and pad byte.
  uint64_t span() const { return size + (size & 1) + 12; }
};

struct DffDstFrame {
  uint64_t position = 0;  // of the frame's payload
  uint64_t size = 0;
};

struct DffLayout {
  std::optional<DffChunk> native_container;
  std::optional<DffChunk> id3_chunk;
  std::optional<DffChunk> dst_index;
  std::vector<DffChunk> chunks;
  Json native_text = Json::object();  // "title", then "artist"
  Bytes id3_bytes;
  std::vector<DffDstFrame> dst_frames;
  std::vector<std::string> warnings;
  uint64_t physical_size = 0;
  DffChunk property_chunk;
  bool id3_in_property = false;
  bool read_only = false;
};

inline constexpr uint64_t kMaxPayload = 16777216;

Result<DffLayout> read_chunks(const media::CallerStream& stream);
Result<Bytes> read_at(const media::CallerStream& stream, uint64_t position, uint64_t n);
Result<Bytes> read_chunk_payload(const media::CallerStream& stream, uint64_t position, uint64_t size);
Result<DffChunk> read_chunk_header(const media::CallerStream& stream, uint64_t position, uint64_t end,
                                   std::vector<std::string>& warnings);
Result<std::vector<DffChunk>> read_chunk_list(const media::CallerStream& stream, uint64_t start, uint64_t end,
                                              std::vector<std::string>& warnings);
Result<DffChunk> find_one_chunk(const std::vector<DffChunk>& chunks, std::string_view id);
Result<std::vector<DffDstFrame>> read_dst_frames(const media::CallerStream& stream, uint64_t position, uint64_t size,
                                                 std::vector<std::string>& warnings);
Result<std::string> parse_native_text(std::span<const uint8_t> payload);
void add_warning(std::vector<std::string>& warnings, std::string text);
Bytes encode_chunk(std::string_view id, std::span<const uint8_t> payload);

}  // namespace kolo::dff
