// The APEv2 tag as bytes: finding it before a region end, parsing its items
// strictly, and serialising a tag with header and footer.
#pragma once

#include "ape/ape_item.h"
#include "stream/caller_stream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kolo::ape {

inline constexpr uint32_t kMaxTagSize = 16777216;
inline constexpr uint32_t kMaxItemCount = 65536;

// A tag found in a file, or the empty place where one would stand.
struct PlacedTag {
  ApeTag tag;
  uint64_t offset = 0;  // header when present, else first item; region end without a tag
  uint64_t size = 0;    // bytes up to the end of the footer; 0 without a tag
};

// Where a tag at the end of a stream of `length` bytes ends: before an ID3v1
// tag when "TAG" stands 128 bytes before the end, unless the stream ends in an
// APEv2 footer, whose own header can put those letters there.
// `id3v1_allowed` false skips the ID3v1 probe.
struct RegionEnd {
  uint64_t end = 0;
  bool id3v1 = false;
};
Result<RegionEnd> tag_region_end(const media::CallerStream& stream, uint64_t length, bool id3v1_allowed = true);

// Reads the APEv2 tag whose footer ends at `region_end`, or none.
Result<PlacedTag> read_tag_before(const media::CallerStream& stream, uint64_t region_end);

// Parses `count` items that must fill `bytes` exactly.
Result<std::vector<ApeItem>> parse_items(std::span<const uint8_t> bytes, uint32_t count);

// Header, items and footer; no bytes at all for a tag without items.
std::vector<uint8_t> serialise(const ApeTag& tag);

}  // namespace kolo::ape
