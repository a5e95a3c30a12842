#include "tak/tak_metadata.h"

#include "container/byte_io.h"

#include <string_view>

namespace kolo::tak {
namespace {

using container::le;
using media::fail;

constexpr uint64_t kMaxStream = uint64_t{1} << 32;
constexpr const char* kMissingStream = "Missing TAK stream metadata/audio";

bool has_crc(unsigned type) { return type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 7; }

Result<container::ByteBuffer> read_bounded(const media::CallerStream& stream, uint64_t offset, uint64_t length) {
  if (length > kMaxMetadata) return fail("TAK metadata exceeds 16 MiB");
  return container::read_at(stream, offset, length);
}

bool starts_with(std::span<const uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

}  // namespace

uint32_t crc24(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xB704CE;
  for (uint8_t b : bytes) {
    crc ^= uint32_t{b} << 16;
    for (int i = 0; i < 8; ++i) {
      crc <<= 1;
      if (crc & 0x1000000) crc ^= 0x864CFB;
    }
  }
  return crc & 0xFFFFFF;
}

Result<TakLayout> read_metadata(const media::CallerStream& stream) {
  auto size = container::stream_size(stream);
  if (!size) return size.failure();
  const uint64_t length = *size;
  if (length < 12 || length > kMaxStream) return fail("Invalid TAK stream");
  auto magic = read_bounded(stream, 0, 4);
  if (!magic) return magic.failure();
  if (!starts_with(*magic, "tBaK")) return fail("Invalid TAK stream");

  TakLayout layout;
  uint64_t offset = 4, total = 0;
  bool stream_info = false;
  uint64_t last_frame_end = 0;
  for (uint32_t walked = 0;; ++walked) {
    if (walked == 65536) return fail(kMissingStream);
    if (length - offset < 4) return fail("Truncated TAK metadata block");
    auto header = read_bounded(stream, offset, 4);
    if (!header) return header.failure();
    const unsigned type = (*header)[0] & 0x7F;
    const uint64_t body_size = le(*header, 1, 3);
    if (type == 0) {
      if (body_size != 0) return fail("Nonempty TAK end block");
      offset += 4;
      break;
    }
    total += 4 + body_size;
    if (body_size > length - offset - 4 || total > kMaxMetadata) return fail("TAK metadata bounds exceeded");
    auto body = read_bounded(stream, offset + 4, body_size);
    if (!body) return body.failure();
    if (has_crc(type)) {
      if (body->size() < 3) return fail("TAK metadata CRC mismatch");
      const size_t n = body->size() - 3;
      if (crc24(std::span(*body).first(n)) != le(*body, n, 3)) return fail("TAK metadata CRC mismatch");
    }
    if (type == 1) {
      if (body_size <= 12 || stream_info) return fail("Ambiguous TAK stream information");
      stream_info = true;
    } else if (type == 7) {
      if (layout.last_frame_known || body_size != 11) return fail("Invalid TAK last-frame location");
      const uint64_t frame_size = le(*body, 5, 3);
      if (frame_size == 0) return fail("Empty TAK last frame");
      last_frame_end = le(*body, 0, 5) + frame_size;
      layout.last_frame_known = true;
    }
    offset += 4 + body_size;
  }

  const uint64_t audio_start = offset;
  if (!stream_info || audio_start >= length) return fail(kMissingStream);
  layout.native_audio_end = audio_start;
  if (layout.last_frame_known) {
    // Both terms are below 2^41, so the sum cannot wrap.
    layout.native_audio_end = audio_start + last_frame_end;
    if (layout.native_audio_end > length) return fail("TAK last frame exceeds stream");
  }

  const bool inside_audio = layout.last_frame_known && length >= 128 && length - 128 < layout.native_audio_end;
  auto region = ape::tag_region_end(stream, length, !inside_audio);
  if (!region) return region.failure();
  layout.secondary_id3v1 = region->id3v1;

  auto placed = ape::read_tag_before(stream, region->end);
  if (!placed) return placed.failure();
  layout.items = std::move(placed->tag.items);
  layout.tag_read_only = placed->tag.read_only;
  layout.ape_offset = placed->offset;
  layout.ape_size = placed->size;
  if (layout.ape_offset < audio_start || (layout.last_frame_known && layout.ape_offset != layout.native_audio_end)) {
    return fail("TAK audio/tag boundary mismatch");
  }
  return layout;
}

Json report(Json ape_report, const TakLayout& layout) {
  ape_report["format"] = "Tak";
  ape_report["apeOffset"] = layout.ape_offset;
  ape_report["apeSize"] = layout.ape_size;
  ape_report["nativeAudioEnd"] = layout.last_frame_known ? Json(layout.native_audio_end) : Json(nullptr);
  ape_report["secondaryId3v1Present"] = layout.secondary_id3v1;
  return ape_report;
}

}  // namespace kolo::tak
