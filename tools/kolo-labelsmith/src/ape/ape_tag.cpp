#include "ape/ape_tag.h"

#include "container/byte_io.h"
#include "media/text.h"
#include "native/utf8.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace kolo::ape {
namespace {

using container::le;
using container::put_le;

constexpr std::string_view kPreamble = "APETAGEX";
constexpr uint32_t kVersion = 2000;
constexpr uint32_t kHasHeader = 0x80000000;
constexpr uint32_t kIsHeader = 0x20000000;
constexpr uint32_t kHeaderFlags = 0xE0000000;
constexpr uint32_t kFooterFlags = 0xC0000000;

std::string_view text_of(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool footer_valid(std::span<const uint8_t> f, uint64_t footer_end) {
  const uint64_t version = le(f, 8, 4), size = le(f, 12, 4), count = le(f, 16, 4), flags = le(f, 20, 4);
  const bool reserved_zero = std::all_of(f.begin() + 24, f.end(), [](uint8_t b) { return b == 0; });
  return version == kVersion && size >= 32 && size <= kMaxTagSize && size <= footer_end &&
         count <= kMaxItemCount && (flags & 0x3FFFFFFE) == 0 && reserved_zero;
}

void put_frame(std::vector<uint8_t>& out, uint32_t size, uint32_t count, uint32_t flags) {
  out.insert(out.end(), kPreamble.begin(), kPreamble.end());
  put_le(out, kVersion, 4);
  put_le(out, size, 4);
  put_le(out, count, 4);
  put_le(out, flags, 4);
  out.insert(out.end(), 8, 0);
}

}  // namespace

Result<std::vector<ApeItem>> parse_items(std::span<const uint8_t> bytes, uint32_t count) {
  std::vector<ApeItem> items;
  std::unordered_set<std::string> seen;
  size_t p = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (bytes.size() - p < 8) return media::fail("Truncated APEv2 item");
    const uint64_t value_size = le(bytes, p, 4);
    const uint64_t flags = le(bytes, p + 4, 4);
    if (flags > 7 || ((flags >> 1) & 3) == 3) return media::fail("Unsupported APEv2 item flags");
    const size_t key_start = p + 8;
    const auto nul = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(key_start), bytes.end(), uint8_t{0});
    if (key_start >= bytes.size() || nul == bytes.end()) return media::fail("Missing APEv2 key terminator");
    const size_t key_end = static_cast<size_t>(nul - bytes.begin());
    const std::string_view key = text_of(bytes.subspan(key_start, key_end - key_start));
    if (key.size() < 2 || key.size() > 255) return media::fail("Invalid APEv2 key length");
    if (!native::utf8_valid(key)) return media::fail("Invalid APEv2 key");
    const size_t value_start = key_end + 1;
    if (!seen.insert(media::ascii_lower(key)).second || value_size > bytes.size() - value_start) {
      return media::fail("Ambiguous/truncated APEv2 item");
    }
    const std::string_view value = text_of(bytes.subspan(value_start, static_cast<size_t>(value_size)));
    const auto kind = static_cast<ValueKind>((flags >> 1) & 3);
    if (kind == ValueKind::Text && !native::utf8_valid(value)) return media::fail("Invalid APEv2 UTF-8");
    if (kind == ValueKind::Locator && !native::utf8_valid(value)) return media::fail("Invalid APEv2 locator");
    auto item = create_item(std::string(key), kind, std::string(value));
    if (!item) return item.failure();
    item->read_only = (flags & 1) != 0;
    items.push_back(std::move(*item));
    p = value_start + static_cast<size_t>(value_size);
  }
  if (p != bytes.size()) return media::fail("Unexpected bytes inside APEv2 span");
  return items;
}

Result<RegionEnd> tag_region_end(const media::CallerStream& stream, uint64_t length, bool id3v1_allowed) {
  RegionEnd region{length, false};
  if (!id3v1_allowed || length < 128) return region;
  auto probe = container::read_at(stream, length - 128, 3);
  if (!probe) return probe.failure();
  if (text_of(*probe) != "TAG") return region;
  if (length >= 160) {
    auto footer = container::read_at(stream, length - 32, 8);
    if (!footer) return footer.failure();
    if (text_of(*footer) == kPreamble) return region;
  }
  region.end = length - 128;
  region.id3v1 = true;
  return region;
}

Result<PlacedTag> read_tag_before(const media::CallerStream& stream, uint64_t region_end) {
  PlacedTag placed;
  placed.offset = region_end;
  if (region_end < 32) return placed;
  auto footer = container::read_at(stream, region_end - 32, 32);
  if (!footer) return footer.failure();
  if (text_of(*footer).substr(0, 8) != kPreamble) return placed;
  if (!footer_valid(*footer, region_end)) return media::fail("Unsupported APEv2 footer");
  const uint32_t tag_size = static_cast<uint32_t>(le(*footer, 12, 4));
  const uint32_t count = static_cast<uint32_t>(le(*footer, 16, 4));
  const uint32_t flags = static_cast<uint32_t>(le(*footer, 20, 4));
  const uint64_t items_start = region_end - tag_size;
  placed.offset = items_start;
  if (flags & kHasHeader) {
    if (items_start < 32) return media::fail("Missing APEv2 header");
    auto header = container::read_at(stream, items_start - 32, 32);
    if (!header) return header.failure();
    const bool same = std::equal(header->begin(), header->begin() + 20, footer->begin()) &&
                      le(*header, 20, 4) == (flags | kIsHeader) &&
                      std::all_of(header->begin() + 24, header->end(), [](uint8_t b) { return b == 0; });
    if (!same) return media::fail("APEv2 header/footer mismatch");
    placed.offset = items_start - 32;
  }
  auto bytes = container::read_at(stream, items_start, tag_size - 32);
  if (!bytes) return bytes.failure();
  auto items = parse_items(*bytes, count);
  if (!items) return items.failure();
  placed.tag.items = std::move(*items);
  placed.tag.read_only = (flags & 1) != 0;
  placed.size = region_end - placed.offset;
  return placed;
}

std::vector<uint8_t> serialise(const ApeTag& tag) {
  std::vector<uint8_t> out;
  if (tag.items.empty()) return out;
  std::vector<uint8_t> body;
  for (const auto& item : tag.items) {
    put_le(body, item.value.size(), 4);
    put_le(body, (item.read_only ? 1u : 0u) | (static_cast<uint32_t>(item.kind) << 1), 4);
    body.insert(body.end(), item.key.begin(), item.key.end());
    body.push_back(0);
    body.insert(body.end(), item.value.begin(), item.value.end());
  }
  const auto size = static_cast<uint32_t>(body.size() + 32);
  const auto count = static_cast<uint32_t>(tag.items.size());
  const uint32_t ro = tag.read_only ? 1 : 0;
  put_frame(out, size, count, kHeaderFlags | ro);
  out.insert(out.end(), body.begin(), body.end());
  put_frame(out, size, count, kFooterFlags | ro);
  return out;
}

}  // namespace kolo::ape
