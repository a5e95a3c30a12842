#include "media_header/media_header.h"

#include <array>
#include <string_view>

namespace kolo::media_header {
namespace {

std::string_view chars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

uint64_t be32(const uint8_t* p) {
  return uint64_t{p[0]} << 24 | uint64_t{p[1]} << 16 | uint64_t{p[2]} << 8 | p[3];
}

constexpr size_t kMinimumBox = 16;

}  // namespace

bool is_mp4_brand(std::span<const uint8_t> brand) noexcept {
  if (brand.size() != 4) return false;
  const std::string_view b = chars(brand);
  if (b.starts_with("mp4") || b.starts_with("iso")) return true;
  static constexpr std::array<std::string_view, 8> kBrands = {
      "qt  ", "M4A ", "M4B ", "M4P ", "M4V ", "avc1", "MSNV", "dash"};
  for (auto known : kBrands) {
    if (b == known) return true;
  }
  return false;
}

bool is_mpeg_audio_frame_header(std::span<const uint8_t> bytes) noexcept {
  if (bytes.size() < 3) return false;
  const uint8_t b1 = bytes[1], b2 = bytes[2];
  if (bytes[0] != 0xFF || b1 < 0xE0) return false;
  if ((b1 & 0x18) == 0x08 || (b1 & 0x06) == 0) return false;
  const unsigned bitrate = b2 >> 4;
  return bitrate != 0 && bitrate != 15 && (b2 & 0x0C) != 0x0C;
}

uint64_t id3v2_tag_size(std::span<const uint8_t> bytes) noexcept {
  if (bytes.size() < 10 || chars(bytes.first(3)) != "ID3") return 0;
  if (bytes[3] == 0xFF || bytes[4] == 0xFF) return 0;
  uint64_t size = 0;
  for (size_t i = 6; i < 10; ++i) {
    if (bytes[i] >= 0x80) return 0;
    size = size << 7 | bytes[i];
  }
  return size + 10;
}

bool is_mp4_file_header(std::span<const uint8_t> bytes) noexcept {
  const uint64_t n = bytes.size();
  uint64_t at = 0;
  while (n >= kMinimumBox && at < n && n - at >= kMinimumBox) {
    const uint8_t* box = bytes.data() + at;
    const uint64_t size = be32(box);
    const std::string_view type = chars(bytes.subspan(at + 4, 4));
    if (type == "free" || type == "skip") {
      if (size < 8) return false;
      at += size;  // cannot wrap: size < 2^32
      continue;
    }
    if (type != "ftyp") return false;
    const uint64_t end = (size == 1 || size > n - at) ? n : at + size;
    if (end - at < kMinimumBox) return false;
    if (is_mp4_brand(bytes.subspan(at + 8, 4))) return true;
    for (uint64_t brand = at + 16; end - brand >= 4; brand += 4) {
      if (is_mp4_brand(bytes.subspan(brand, 4))) return true;
    }
    return false;
  }
  return false;
}

}  // namespace kolo::media_header
