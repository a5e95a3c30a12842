// CAF files: the chunk walk, the audio description checks and the first
// Information chunk as key and value entries.
#pragma once

#include "stream/caller_stream.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kolo::caf {

using media::Result;
using media::Status;
using Bytes = std::vector<uint8_t>;

struct CafChunk {
  uint64_t offset = 0;  // of the 12-byte chunk header
  uint64_t size = 0;    // of the body
  std::array<char, 4> type{};
};

struct CafEntry {
  std::string key;    // bytes as stored, never empty
  std::string value;  // bytes as stored
  bool operator==(const CafEntry&) const = default;
};

struct CafInfo {
  std::vector<CafEntry> entries;
  std::string tail;
  bool operator==(const CafInfo&) const = default;
};

struct CafChunks {
  bool has_info = false;
  size_t info_index = 0;
  std::vector<CafChunk> chunks;
  CafInfo info;
  std::vector<std::string> warnings;
  bool read_only = false;
  bool has_midi = false;
};

inline constexpr uint64_t kMaxInformation = 16777216;

Result<CafChunks> read_chunks(const media::CallerStream& stream);
Result<Bytes> read_at(const media::CallerStream& stream, uint64_t offset, uint64_t length);
// The bytes up to the next 0 byte; `position` moves past it.
Result<std::string> read_string(std::string_view body, size_t& position);
Result<std::string> decode_utf8(std::string_view bytes);
// The entries and tail of an Information body.
Result<CafInfo> parse_information(std::string_view body);

}  // namespace kolo::caf
