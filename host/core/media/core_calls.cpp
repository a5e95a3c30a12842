#include "media/core_calls.h"

#include "boundary/boundary.h"

#include <stdexcept>

namespace kolo::core::media_calls {
namespace {

constexpr uint64_t kId3SizeMax = 268435465;

uint64_t admit(uint32_t kind, std::span<const uint8_t> bytes, uint64_t limit) {
  uint64_t result = 0;
  const NativeStatus status =
      kolo_media_header_admit(kind, bytes.data(), bytes.size(), nullptr, 0, nullptr, &result);
  if (status.kind != 0) {
    noteRejection(kind, status.kind, status.position, bytes.size(), status.expected, status.actual);
    throw std::length_error("Media header boundary admission failed");
  }
  if (result > limit) {
    noteRejection(kind, 6, 0, bytes.size(), limit, result);
    throw std::length_error("Media header boundary admission failed");
  }
  return result;
}

}  // namespace

void noteRejection(uint32_t, uint32_t, uint64_t, uint64_t, uint64_t, uint64_t) {}

bool mpegFrameHeader(std::span<const uint8_t> fourBytes) {
  return admit(KOLO_BOUNDARY_MPEG_FRAME_HEADER, fourBytes, 1) == 1;
}

std::optional<uint64_t> id3v2TagSize(std::span<const uint8_t> tenBytes) {
  const uint64_t size = admit(KOLO_BOUNDARY_ID3V2_TAG_SIZE, tenBytes, kId3SizeMax);
  if (size == 0) return std::nullopt;
  if (size < 10) {
    noteRejection(KOLO_BOUNDARY_ID3V2_TAG_SIZE, 6, 0, tenBytes.size(), kId3SizeMax, size);
    throw std::length_error("Media header boundary admission failed");
  }
  return size;
}

bool mp4Signature(std::span<const uint8_t> head) {
  return admit(KOLO_BOUNDARY_MP4_FILE_HEADER, head, 1) == 1;
}

}  // namespace kolo::core::media_calls
