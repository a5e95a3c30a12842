// Metadata-only inspection of a karaoke ZIP package (one MP3 and one CD+G
// member) over an open stream; member data is never read.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace kolo::core {

struct ZipMemberRecord {
  std::string name;
  uint32_t crc32 = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint32_t localHeaderOffset = 0;
  uint16_t method = 0;
  uint16_t flags = 0;
  uint32_t dataOffset = 0;
};

struct KaraokeZipInspection {
  ZipMemberRecord audio;
  ZipMemberRecord graphics;
  std::vector<ZipMemberRecord> members;  // directory order
};

// Answers true when the work must stop; an empty one never cancels.
using CancellationQuery = std::function<bool()>;

// Throws std::invalid_argument with the refusal's text.
KaraokeZipInspection inspectZipArchive(std::istream& stream, uint64_t fileSize,
                                       const CancellationQuery& cancelled);

}  // namespace kolo::core
