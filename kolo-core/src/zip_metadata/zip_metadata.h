// Structural checks of karaoke ZIP packages over bytes the caller has read:
// the end record, the central directory with its audio/graphics pair, each
// member's local header, name, extra fields and data descriptor, and the
// member extents. Nothing here reads a file or decompresses.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::zip_metadata {

inline constexpr uint64_t kTailLimit = 65557;  // end record plus the largest comment
inline constexpr uint64_t kArchiveLimit = 0x20000000;
inline constexpr uint64_t kDirectoryLimit = 0x800000;
inline constexpr uint64_t kLocalExtraLimit = 0x800000;
inline constexpr uint64_t kNameLimit = 1024;
inline constexpr uint64_t kAudioLimit = 0x10000000;    // what the players pass
inline constexpr uint64_t kGraphicsLimit = 0x4000000;  // what the players pass

// A step's value, or its refusal: one of the fixed messages (static storage).
template <class T>
struct Checked {
  T value{};
  std::string_view error;
  bool ok() const { return error.empty(); }
};

struct EndLocation {
  uint32_t directory_offset = 0;
  uint32_t directory_size = 0;
  uint32_t entry_count = 0;
};

struct ZipMember {
  std::string name;  // exactly as stored
  uint32_t crc32 = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint32_t local_header_offset = 0;
  uint16_t method = 0;
  uint16_t flags = 0;
};

struct KaraokeZipDirectory {
  std::vector<ZipMember> members;  // every entry, in directory order
  size_t audio_index = 0;
  size_t graphics_index = 0;
};

struct LocalHeader {
  uint32_t data_offset = 0;
  uint32_t name_length = 0;
  uint32_t extra_length = 0;
  uint32_t crc32 = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
};

struct MemberExtent {
  uint64_t start = 0;  // local header offset
  uint64_t end = 0;    // end of the member's data (and descriptor)
};

// `tail` is the last min(archive_size, 65557) bytes of the file.
Checked<EndLocation> locate_end_record(std::span<const uint8_t> tail, uint64_t archive_size);

Checked<KaraokeZipDirectory> read_directory(std::span<const uint8_t> directory, uint64_t directory_offset,
                                            uint64_t archive_size, uint64_t entry_count,
                                            uint64_t audio_limit, uint64_t graphics_limit);

// `header`: the (up to) 30 bytes at the member's local header offset;
// `data_region_end`: the central directory offset.
Checked<LocalHeader> check_local_header(const ZipMember& member, std::span<const uint8_t> header,
                                        uint64_t data_region_end);

// `extra_total`: local extra lengths of the package so far, this member's included.
std::string_view check_local_fields(const ZipMember& member, const LocalHeader& local,
                                    std::span<const uint8_t> local_name,
                                    std::span<const uint8_t> local_extra, uint64_t extra_total);

// Offset where the member ends; `descriptor` holds up to 16 bytes after its data.
Checked<uint64_t> check_data_descriptor(const ZipMember& member, uint64_t data_offset,
                                        uint64_t data_region_end, std::span<const uint8_t> descriptor);

std::string_view check_member_extents(std::span<const MemberExtent> extents);

// Checks between reads; true means refused.
bool size_refused(uint64_t archive_size);
bool range_refused(uint64_t offset, uint64_t archive_size, uint64_t count);
bool local_extra_refused(uint64_t extra_total);
bool descriptor_span_refused(uint64_t data_end, uint64_t directory_offset);

}  // namespace kolo::zip_metadata
