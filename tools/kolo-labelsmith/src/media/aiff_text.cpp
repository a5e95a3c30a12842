#include "media/aiff_text.h"

#include "media/text.h"

#include <array>

namespace kolo::media {
namespace {

constexpr uint64_t kMaxChunks = 65536;
constexpr uint64_t kTextLimit = 16777216;

const char* key_for_chunk(std::string_view id) {
  if (id == "NAME") return "TrackTitle";
  if (id == "AUTH") return "TrackArtist";
  if (id == "(c) ") return "CopyrightMessage";
  if (id == "ANNO") return "Comment";
  return nullptr;
}

}  // namespace

Result<std::optional<GenericTag>> read_aiff_text(const CallerStream& stream) {
  auto size = stream.stream_len();
  if (!size) return size.failure();
  if (auto r = stream.seek_start(0); !r) return r.failure();
  std::array<uint8_t, 12> form{};
  if (auto r = stream.read_exact(form); !r) return r.failure();
  GenericTag tag{"AiffText", {}, {}};
  uint64_t at = 12;
  for (uint64_t count = 0; at + 8 <= *size && count < kMaxChunks; ++count) {
    std::array<uint8_t, 8> head{};
    if (auto r = stream.seek_start(at); !r) return r.failure();
    if (auto r = stream.read_exact(head); !r) return r.failure();
    const std::string id(head.begin(), head.begin() + 4);
    const uint64_t length = (uint64_t{head[4]} << 24) | (uint64_t{head[5]} << 16) |
                            (uint64_t{head[6]} << 8) | head[7];
    if (length > *size - at - 8) break;  // a chunk past the end ends the walk
    if (const char* key = key_for_chunk(id); key && length <= kTextLimit) {
      std::string text(static_cast<size_t>(length), '\0');
      if (auto r = stream.read_exact(std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()), text.size())); !r) {
        return r.failure();
      }
      while (!text.empty() && text.back() == '\0') text.pop_back();
      tag.items.push_back({key, lossy_utf8(text), true});
    }
    at += 8 + length + (length & 1);
  }
  if (tag.items.empty()) return std::optional<GenericTag>();
  return std::optional<GenericTag>(std::move(tag));
}

}  // namespace kolo::media
