#include "vorbis/comment_set.h"

#include <algorithm>

namespace kolo::vorbis {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes, bool big_endian)
      : bytes_(bytes), big_endian_(big_endian) {}

  std::optional<uint32_t> u32() {
    if (bytes_.size() - at_ < 4) return std::nullopt;
    const uint8_t* p = bytes_.data() + at_;
    at_ += 4;
    if (big_endian_) return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }
  std::optional<std::span<const uint8_t>> take(uint64_t n) {
    if (bytes_.size() - at_ < n) return std::nullopt;
    auto out = bytes_.subspan(at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
    return out;
  }
  std::optional<std::string> text() {
    auto n = u32();
    if (!n) return std::nullopt;
    auto b = take(*n);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool big_endian_;
};

void put32(Bytes& out, uint32_t v, bool big_endian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = big_endian ? 24 - 8 * i : 8 * i;
    out.push_back(static_cast<uint8_t>(v >> shift));
  }
}

void put_text(Bytes& out, std::string_view text, bool big_endian) {
  put32(out, static_cast<uint32_t>(text.size()), big_endian);
  out.insert(out.end(), text.begin(), text.end());
}

constexpr const char* kTruncated = "Truncated Vorbis comment block";

}  // namespace

bool valid_comment_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return c >= 0x20 && c <= 0x7D && c != '=';
  });
}

Result<CommentSet> parse_comment_block(std::span<const uint8_t> block) {
  Reader r(block, false);
  CommentSet set;
  auto vendor = r.text();
  auto count = r.u32();
  if (!vendor || !count) return media::fail(kTruncated);
  set.vendor = std::move(*vendor);
  for (uint32_t i = 0; i < *count; ++i) {
    auto entry = r.text();
    if (!entry) return media::fail(kTruncated);
    const size_t eq = entry->find('=');
    if (eq == std::string::npos) continue;  // not a comment: the reader skips it
    set.comments.push_back({entry->substr(0, eq), entry->substr(eq + 1)});
  }
  return set;
}

Bytes render_comment_block(const CommentSet& set) {
  Bytes out;
  put_text(out, set.vendor, false);
  put32(out, static_cast<uint32_t>(set.comments.size()), false);
  for (const auto& c : set.comments) put_text(out, c.name + "=" + c.value, false);
  return out;
}

Result<Picture> parse_picture_block(std::span<const uint8_t> block) {
  Reader r(block, true);
  Picture p;
  auto type = r.u32();
  auto mime = type ? r.text() : std::nullopt;
  auto description = mime ? r.text() : std::nullopt;
  if (!description) return media::fail("Truncated picture block");
  auto w = r.u32(), h = r.u32(), d = r.u32(), c = r.u32(), n = r.u32();
  if (!n) return media::fail("Truncated picture block");
  auto data = r.take(*n);
  if (!data) return media::fail("Truncated picture block");
  p.type = *type;
  p.mime = std::move(*mime);
  p.description = std::move(*description);
  p.width = *w, p.height = *h, p.depth = *d, p.colors = *c;
  p.data.assign(data->begin(), data->end());
  return p;
}

Bytes render_picture_block(const Picture& p) {
  Bytes out;
  put32(out, p.type, true);
  put_text(out, p.mime, true);
  put_text(out, p.description, true);
  for (uint32_t v : {p.width, p.height, p.depth, p.colors}) put32(out, v, true);
  put32(out, static_cast<uint32_t>(p.data.size()), true);
  out.insert(out.end(), p.data.begin(), p.data.end());
  return out;
}

Result<Picture> picture_with_info(Picture p) {
  const auto& b = p.data;
  auto be16 = [&](size_t at) { return (uint32_t{b[at]} << 8) | b[at + 1]; };
  auto be32 = [&](size_t at) { return (be16(at) << 16) | be16(at + 2); };
  if (b.size() >= 26 && b[0] == 0x89 && b[1] == 'P' && b[12] == 'I' && b[15] == 'R') {
    static constexpr uint32_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint32_t color_type = b[25];
    p.width = be32(16);
    p.height = be32(20);
    p.depth = b[24] * (color_type < 7 ? std::max<uint32_t>(kChannels[color_type], 1) : 1);
    p.colors = 0;
    return p;
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    for (size_t at = 2; at + 9 < b.size();) {
      if (b[at] != 0xFF) break;
      const uint8_t m = b[at + 1];
      const size_t length = be16(at + 2);
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        p.depth = b[at + 4] * b[at + 9];
        p.height = be16(at + 5);
        p.width = be16(at + 7);
        p.colors = 0;
        return p;
      }
      at += 2 + length;
    }
  }
  return media::fail("Picture information could not be read from the image");
}

void add_picture(std::vector<Picture>& pictures, Picture picture) {
  if (picture.type == 1 || picture.type == 2) {
    std::erase_if(pictures, [&](const Picture& p) { return p.type == picture.type; });
  }
  pictures.push_back(std::move(picture));
}

}  // namespace kolo::vorbis
