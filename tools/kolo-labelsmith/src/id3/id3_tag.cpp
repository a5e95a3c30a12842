#include "id3/id3_tag.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace kolo::lib {
namespace {

bool is_id_byte(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'); }

// The basic field an editable frame feeds; COMM is handled apart.
std::string_view field_name(std::string_view id) {
  if (id == "TIT2") return "title";
  if (id == "TPE1") return "artist";
  if (id == "TALB") return "album";
  if (id == "TDRC" || id == "TYER") return "year";
  if (id == "TRCK") return "track";
  if (id == "TCON") return "genre";
  return "comment";
}

void store_field(Id3Tag& tag, std::string_view name, std::string value) {
  for (auto& [key, existing] : tag.fields) {
    if (key == name) {
      existing = std::move(value);
      return;
    }
  }
  tag.fields.emplace_back(std::string(name), std::move(value));
}

Status read_field(Id3Tag& tag, std::string_view id, Bytes body) {
  if (id == "COMM") {
    auto parts = parse_comment(body);
    if (!parts) return parts.failure();
    auto descriptor = decode_id3_value(parts->descriptor, body[0]);
    if (!descriptor) return descriptor.failure();
    if (!descriptor->empty()) return {};  // a described comment stays a plain frame
    auto text = decode_id3_value(parts->text, body[0]);
    if (!text) return text.failure();
    store_field(tag, "comment", std::move(*text));
    return {};
  }
  auto text = decode_id3_value(body.subspan(1), body[0]);
  if (!text) return text.failure();
  store_field(tag, field_name(id), std::move(*text));
  return {};
}

// Frames are read from `span`; their stored bytes are slices of `shared`
// (which holds `span`) or, without it, of one copy of the bytes they cover.
Result<Id3Tag> parse_tag(Bytes span, std::shared_ptr<const std::vector<uint8_t>> shared) {
  auto header = parse_id3_header(span);
  if (!header) return header.failure();
  Id3Tag tag;
  if (*header == 0) return tag;
  tag.tag_size = *header;
  tag.version = span[3];
  if (span.size() < tag.tag_size) return fail("Truncated ID3 tag");

  const size_t end = tag.tag_size;
  size_t pos = 10;
  std::vector<uint32_t> sizes;  // of each frame, header included
  tag.frames.reserve(16);
  sizes.reserve(16);
  while (pos < end) {
    if (span[pos] == 0) {
      // The first padding byte is zero, so all are when each equals the next.
      if (std::memcmp(span.data() + pos, span.data() + pos + 1, end - pos - 1) != 0) {
        return fail("Nonzero ID3 padding");
      }
      break;
    }
    if (end - pos < 10) return fail("Truncated ID3 frame header");
    const uint8_t* h = span.data() + pos;
    if (!std::all_of(h, h + 4, is_id_byte)) return fail("Invalid ID3 frame identifier");
    uint32_t size;
    if (tag.version == 4) {
      auto syncsafe = decode_syncsafe(span.subspan(pos + 4, 4));
      if (!syncsafe) return syncsafe.failure();
      size = *syncsafe;
    } else {
      size = read_be32(h + 4);
    }
    if (size == 0 || size > end - pos - 10) return fail("Invalid or truncated ID3 frame");

    Id3Frame frame;
    frame.id.assign(reinterpret_cast<const char*>(h), 4);
    frame.flags = {h[8], h[9]};
    if (is_editable_frame(frame.id)) {
      if (frame.flagged()) {
        return fail("Flagged editable ID3 frames are unsupported; original file was preserved");
      }
      if (auto read = read_field(tag, frame.id, span.subspan(pos + 10, size)); !read) return read.failure();
    }
    if (tag.frames.size() >= kMaxId3Frames) return fail("Too many ID3 frames");
    tag.frames.push_back(std::move(frame));
    sizes.push_back(10 + size);
    pos += 10 + size;
  }
  if (tag.frames.empty()) return tag;

  size_t offset = 10;  // where the first frame starts in `shared`
  if (!shared) {
    shared = std::make_shared<const std::vector<uint8_t>>(span.begin() + 10, span.begin() + pos);
    offset = 0;
  }
  for (size_t i = 0; i < tag.frames.size(); ++i) {
    tag.frames[i].raw = FrameBytes(shared, offset, sizes[i]);
    offset += sizes[i];
  }
  return tag;
}

}  // namespace

const std::string* Id3Tag::field(std::string_view name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool is_editable_frame(std::string_view id) {
  static constexpr std::string_view kEditable[] = {"TIT2", "TPE1", "TALB", "TDRC",
                                                   "TRCK", "TCON", "COMM", "TYER"};
  return std::find(std::begin(kEditable), std::end(kEditable), id) != std::end(kEditable);
}

Result<uint32_t> decode_syncsafe(Bytes bytes) {
  if (bytes.size() != 4 || std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b >= 0x80; })) {
    return fail("Invalid ID3 syncsafe size");
  }
  return (uint32_t{bytes[0]} << 21) | (uint32_t{bytes[1]} << 14) | (uint32_t{bytes[2]} << 7) | bytes[3];
}

Result<uint32_t> parse_id3_header(Bytes span) {
  if (span.size() < 3 || span[0] != 'I' || span[1] != 'D' || span[2] != '3') return 0u;
  if (span.size() < 10) return fail("Truncated ID3 header");
  if ((span[3] != 3 && span[3] != 4) || span[4] != 0) return fail("Unsupported ID3 version");
  if (span[5] != 0) return fail("ID3 header flags are unsupported; original file was preserved");
  auto size = decode_syncsafe(span.subspan(6, 4));
  if (!size) return size;
  if (*size > kMaxId3Size) return fail("ID3 tag exceeds the 16 MiB limit");
  return *size + 10;
}

Result<Id3Tag> parse_id3_tag(Bytes span) { return parse_tag(span, nullptr); }

Result<Id3Tag> parse_id3_tag(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  const Bytes span(*bytes);
  return parse_tag(span, std::move(bytes));
}

uint32_t crc32(Bytes bytes) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  // zlib takes 32-bit lengths; feed large inputs in pieces.
  while (!bytes.empty()) {
    const size_t n = std::min<size_t>(bytes.size(), UINT_MAX);
    crc = ::crc32(crc, bytes.data(), static_cast<uInt>(n));
    bytes = bytes.subspan(n);
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace kolo::lib
