#include "chapters/chapter_relocation.h"

#include <algorithm>
#include <functional>

namespace kolo::chapters {
namespace {

using lib::fail;

// The new value of one offset, or a failure; never called for the sentinel.
using Relocate = std::function<Result<uint32_t>(uint32_t offset)>;

void write_u32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

Status relocate_chapter_offsets(std::span<uint8_t> tag_bytes, const Relocate& relocate) {
  auto tag = lib::parse_id3_tag(tag_bytes);
  if (!tag) return tag.failure();
  size_t frame_start = 10;
  for (const auto& frame : tag->frames) {
    const size_t body_start = frame_start + 10;
    frame_start += frame.raw.size();
    if (frame.id != "CHAP" && frame.id != "CTOC") continue;
    Bytes rest = frame.body();
    if (auto id = read_id(rest); !id) return id.failure();
    if (frame.flagged()) return fail("Cannot relocate flagged chapter data");
    if (frame.id == "CTOC") {
      if (auto record = parse_frames(frame, 0, tag->version); !record) return record.failure();
      continue;
    }
    if (rest.size() < 16) return fail("Cannot relocate truncated chapter data");
    if (auto subframes = parse_subframes(rest.subspan(16), tag->version); !subframes) return subframes.failure();
    uint8_t* timing = tag_bytes.data() + body_start + (frame.body().size() - rest.size());
    for (uint8_t* field : {timing + 8, timing + 12}) {
      const uint32_t offset = lib::read_be32(field);
      if (offset == kNoOffset) continue;
      auto moved = relocate(offset);
      if (!moved) return moved.failure();
      write_u32(field, *moved);
    }
  }
  return {};
}

bool has_chapter_frames(const lib::Id3Tag& tag) {
  for (const auto& frame : tag.frames) {
    if (frame.id == "CHAP" || frame.id == "CTOC") return true;
  }
  return false;
}

Result<uint32_t> checked_offset(int64_t moved, const char* overflow_message) {
  if (moved >= int64_t{1} << 32) return fail(overflow_message);
  if (moved == kNoOffset) return fail("Relocated chapter offset collides with ignore sentinel");
  return static_cast<uint32_t>(moved);
}

}  // namespace

Status relocate_offsets(const lib::Id3Tag& original, std::span<uint8_t> new_tag) {
  const int64_t difference = static_cast<int64_t>(new_tag.size()) - static_cast<int64_t>(original.tag_size);
  if (difference == 0 || !has_chapter_frames(original)) return {};
  return relocate_chapter_offsets(new_tag, [&](uint32_t offset) -> Result<uint32_t> {
    if (offset < original.tag_size) return fail("Chapter byte offset points inside original metadata");
    return checked_offset(int64_t{offset} + difference, "Relocated chapter byte offset overflows");
  });
}

Status relocate_dff_offsets(std::span<uint8_t> tag, std::span<const SoundExtent> extents,
                            std::span<const Replacement> replacements) {
  return relocate_chapter_offsets(tag, [&](uint32_t offset) -> Result<uint32_t> {
    const bool inside = std::any_of(extents.begin(), extents.end(), [&](const SoundExtent& e) {
      const uint64_t first = e.position + 12;
      return offset >= first && offset - first <= e.length;
    });
    if (!inside) return fail("DFF chapter byte offset lies outside sound payload");
    int64_t shift = 0;
    for (const auto& r : replacements) {
      if (r.position + r.replaced <= offset) {
        shift += static_cast<int64_t>(r.written) - static_cast<int64_t>(r.replaced);
      }
    }
    const int64_t moved = int64_t{offset} + shift;
    if (moved < 0 || moved > int64_t{1} << 32) return fail("DFF relocated offset exceeds bounds");
    return checked_offset(moved, "DFF chapter offset overflows");
  });
}

}  // namespace kolo::chapters
