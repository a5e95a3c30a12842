#include "cdg/cdg_packet.h"

#include "native/entry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace kolo::cdg {
namespace {

constexpr uint8_t kGraphicsCommand = 9;
constexpr uint8_t kMemoryPreset = 1;
constexpr uint8_t kBorderPreset = 2;
constexpr uint8_t kTileBlock = 6;
constexpr uint8_t kScrollPreset = 20;
constexpr uint8_t kScrollCopy = 24;
constexpr uint8_t kLoadColoursLow = 30;
constexpr uint8_t kLoadColoursHigh = 31;
constexpr uint8_t kTileBlockXor = 38;

constexpr size_t kTileWidth = 6;
constexpr size_t kTileHeight = 12;
// Tiles lie either wholly inside the frame or wholly outside it.
constexpr size_t kTileRows = kHeight / kTileHeight;
constexpr size_t kTileColumns = kWidth / kTileWidth;

using Data = std::span<const uint8_t, 16>;
using Frame = std::span<uint8_t, kFrameSize>;

static_assert(std::endian::native == std::endian::little, "tile lines are built as little-endian words");
constexpr uint64_t kNibbles = 0x0F0F0F0F0F0F;  // the low four bits of six pixels

// For each 6-bit tile line, 0xFF in the bytes of the pixels that take colour 1
// (bit 5 is the leftmost pixel, stored first).
constexpr std::array<uint64_t, 64> kLineMasks = [] {
  std::array<uint64_t, 64> masks{};
  for (uint64_t bits = 0; bits < 64; ++bits) {
    for (uint64_t i = 0; i < kTileWidth; ++i) {
      if ((bits >> (5 - i)) & 1) masks[bits] |= uint64_t{0xFF} << (8 * i);
    }
  }
  return masks;
}();

uint64_t load_six(const uint8_t* p) {
  uint32_t low = 0;
  uint16_t high = 0;
  std::memcpy(&low, p, 4);
  std::memcpy(&high, p + 4, 2);
  return low | (uint64_t{high} << 32);
}

void store_six(uint8_t* p, uint64_t v) {
  const auto low = static_cast<uint32_t>(v);
  const auto high = static_cast<uint16_t>(v >> 32);
  std::memcpy(p, &low, 4);
  std::memcpy(p + 4, &high, 2);
}

void border_preset(Frame frame, uint8_t colour) {
  std::fill_n(frame.begin(), kTileHeight * kWidth, colour);
  std::fill(frame.begin() + (kHeight - kTileHeight) * kWidth, frame.end(), colour);
  for (size_t y = kTileHeight; y < kHeight - kTileHeight; ++y) {
    std::fill_n(frame.begin() + y * kWidth, kTileWidth, colour);
    std::fill_n(frame.begin() + y * kWidth + kWidth - kTileWidth, kTileWidth, colour);
  }
}

// The pixels are little-endian bytes of one word, so a line is two masked
// colour words; both colours are whole bytes until the final mask.
bool tile_block(Frame frame, Data d, bool xor_mode) {
  const size_t row = d[2] & 0x1F;
  const size_t column = d[3] & 0x3F;
  if (row >= kTileRows || column >= kTileColumns) return false;
  const uint64_t colour0 = d[0] * 0x010101010101ull;
  const uint64_t colour1 = d[1] * 0x010101010101ull;
  uint8_t* pixel = frame.data() + row * kTileHeight * kWidth + column * kTileWidth;
  for (size_t line = 0; line < kTileHeight; ++line, pixel += kWidth) {
    const uint64_t mask = kLineMasks[d[4 + line] & 0x3F];
    uint64_t value = (colour0 & ~mask) | (colour1 & mask);
    if (xor_mode) value ^= load_six(pixel);
    store_six(pixel, value & kNibbles);
  }
  return true;
}

int shift(uint8_t command, int step) {
  switch ((command >> 4) & 3) {
    case 1: return step;
    case 2: return -step;
    default: return 0;
  }
}

// One row of a horizontal scroll by dx (-6, 0 or 6) from `source`: the
// vacated strip wraps round for a copy and takes `fill` for a preset.
void shift_row(uint8_t* out, const uint8_t* source, int dx, bool copy, uint8_t fill) {
  const auto step = static_cast<size_t>(dx < 0 ? -dx : dx);
  const size_t kept = kWidth - step;
  if (dx > 0) {
    std::memcpy(out + step, source, kept);
    if (copy) std::memcpy(out, source + kept, step);
    else std::memset(out, fill, step);
  } else if (dx < 0) {
    std::memcpy(out, source + step, kept);
    if (copy) std::memcpy(out + kept, source, step);
    else std::memset(out + kept, fill, step);
  } else {
    std::memcpy(out, source, kWidth);
  }
}

bool scroll(Frame frame, std::span<uint8_t, kFrameSize> scratch, Data d, bool copy) {
  const int dx = shift(d[1], kTileWidth);
  const int dy = shift(d[2], kTileHeight);
  if (dx == 0 && dy == 0) return false;
  std::copy(frame.begin(), frame.end(), scratch.begin());
  const uint8_t fill = d[0] & 0xF;
  constexpr int h = kHeight;
  for (int y = 0; y < h; ++y) {
    uint8_t* out = frame.data() + static_cast<size_t>(y) * kWidth;
    const int sy = y - dy;
    if (!copy && (sy < 0 || sy >= h)) {
      std::memset(out, fill, kWidth);
      continue;
    }
    const size_t source_row = static_cast<size_t>((sy + h) % h);
    shift_row(out, scratch.data() + source_row * kWidth, dx, copy, fill);
  }
  return true;
}

void load_colours(std::span<uint8_t, kPaletteSize> palette, Data d, size_t first) {
  for (size_t k = 0; k < 8; ++k) {
    const uint8_t hi = d[2 * k];
    const uint8_t lo = d[2 * k + 1];
    uint8_t* entry = &palette[(first + k) * 3];
    entry[0] = static_cast<uint8_t>(((hi >> 2) & 0xF) * 17);
    entry[1] = static_cast<uint8_t>((((hi & 3) << 2) | ((lo >> 4) & 3)) * 17);
    entry[2] = static_cast<uint8_t>((lo & 0xF) * 17);
  }
}

}  // namespace

bool apply_packet(std::span<const uint8_t, kPacketSize> packet, std::span<uint8_t, kFrameSize> frame,
                  std::span<uint8_t, kPaletteSize> palette, std::span<uint8_t, kFrameSize> scratch) {
  if ((packet[0] & 0x3F) != kGraphicsCommand) return false;
  const Data d = packet.subspan<4, 16>();
  switch (packet[1] & 0x3F) {
    case kMemoryPreset:
      std::fill(frame.begin(), frame.end(), d[0] & 0xF);
      return true;
    case kBorderPreset:
      border_preset(frame, d[0] & 0xF);
      return true;
    case kTileBlock:
      return tile_block(frame, d, false);
    case kTileBlockXor:
      return tile_block(frame, d, true);
    case kScrollPreset:
      return scroll(frame, scratch, d, false);
    case kScrollCopy:
      return scroll(frame, scratch, d, true);
    case kLoadColoursLow:
      load_colours(palette, d, 0);
      return true;
    case kLoadColoursHigh:
      load_colours(palette, d, 8);
      return true;
    default:
      return false;
  }
}

}  // namespace kolo::cdg

extern "C" NativeStatus kolo_cdg_apply_packet(const uint8_t* packet, uint64_t packet_length, uint8_t* frame,
                                              uint64_t frame_length, uint8_t* palette, uint64_t palette_length,
                                              uint8_t* scratch, uint64_t scratch_length, uint8_t* changed_out) {
  using namespace kolo::native;
  using namespace kolo::cdg;
  const uint64_t given[4] = {packet_length, frame_length, palette_length, scratch_length};
  const uint64_t needed[4] = {kPacketSize, kFrameSize, kPaletteSize, kFrameSize};
  for (int i = 0; i < 4; ++i) {
    if (given[i] != needed[i]) return buffer_too_small(needed[i], given[i]);
  }
  const void* regions[5] = {packet, frame, palette, scratch, changed_out};
  const uint64_t sizes[5] = {kPacketSize, kFrameSize, kPaletteSize, kFrameSize, 1};
  for (int a = 0; a < 5; ++a) {
    if (regions[a] == nullptr || wraps(regions[a], sizes[a])) return invalid_argument();
    for (int b = 0; b < a; ++b) {
      if (overlaps(regions[a], sizes[a], regions[b], sizes[b])) return invalid_argument();
    }
  }
  const bool changed =
      apply_packet(std::span<const uint8_t, kPacketSize>(packet, kPacketSize), std::span<uint8_t, kFrameSize>(frame, kFrameSize),
                   std::span<uint8_t, kPaletteSize>(palette, kPaletteSize), std::span<uint8_t, kFrameSize>(scratch, kFrameSize));
  *changed_out = changed ? 1 : 0;
  return ok();
}
