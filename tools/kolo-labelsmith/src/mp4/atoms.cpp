#include "mp4/atoms.h"

#include "mp4/layout.h"
#include "native/utf8.h"

#include <cstring>

namespace kolo::ilst {
namespace {

using media::fail;

constexpr uint64_t kMaxBoxes = 65536;
constexpr uint64_t kMaxItems = 65536;
constexpr const char* kBoxBounds = "MP4 box bounds exceeded or truncated header";
constexpr const char* kOutsideParent = "MP4 box extends outside its parent";
constexpr const char* kOneIlst = "MP4 requires one ilst of at most 16 MiB";
constexpr const char* kBadItem = "Malformed MP4 item atom";

uint64_t be(std::span<const uint8_t> b, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

Result<uint32_t> read_word(const media::CallerStream& stream, uint64_t at) {
  std::array<uint8_t, 4> word{};
  if (auto r = stream.seek_start(at); !r) return fail(media::kStreamFailed);
  if (auto r = stream.read_exact(word); !r) return r.failure();
  return static_cast<uint32_t>(be(word, 0, 4));
}

// One box inside [payload, end) of an in-memory parent.
struct MemBox {
  Code type;
  std::span<const uint8_t> payload;
};

Result<std::vector<MemBox>> children(std::span<const uint8_t> bytes) {
  std::vector<MemBox> out;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return fail(kBadItem);
    uint64_t size = be(bytes, at, 4);
    size_t header = 8;
    if (size == 1) {
      if (bytes.size() - at < 16) return fail(kBadItem);
      size = be(bytes, at + 8, 8);
      header = 16;
    } else if (size == 0) {
      size = bytes.size() - at;
    }
    if (size < header || size > bytes.size() - at) return fail(kBadItem);
    Code type{};
    std::memcpy(type.data(), bytes.data() + at + 4, 4);
    out.push_back({type, bytes.subspan(at + header, static_cast<size_t>(size) - header)});
    at += static_cast<size_t>(size);
  }
  return out;
}

Result<std::string> utf16be_to_utf8(std::span<const uint8_t> b) {
  if (b.size() % 2) return fail("MP4 text is not valid UTF-16");
  std::string out;
  for (size_t i = 0; i < b.size(); i += 2) {
    uint32_t c = static_cast<uint32_t>(be(b, i, 2));
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 4 > b.size()) return fail("MP4 text is not valid UTF-16");
      const uint32_t low = static_cast<uint32_t>(be(b, i + 2, 2));
      if (low < 0xDC00 || low > 0xDFFF) return fail("MP4 text is not valid UTF-16");
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return fail("MP4 text is not valid UTF-16");
    }
    native::utf8_append(out, c);
  }
  return out;
}

Result<std::string> utf8_text(std::span<const uint8_t> b) {
  std::string text(b.begin(), b.end());
  if (!native::utf8_valid(text)) return fail("MP4 text is not valid UTF-8");
  return text;
}

Result<Mp4Value> decode_value(const Mp4Ident& ident, uint32_t type, std::span<const uint8_t> v) {
  auto picture = [&](MimeKind mime) -> Mp4Value { return Picture{Bytes(v.begin(), v.end()), mime, {}, 0, {}}; };
  switch (type) {
    case 1: {
      auto text = utf8_text(v);
      if (!text) return text.failure();
      return Mp4Value(Utf8{std::move(*text)});
    }
    case 2: {
      auto text = utf16be_to_utf8(v);
      if (!text) return text.failure();
      return Mp4Value(Utf16{std::move(*text)});
    }
    case 13: return picture(MimeKind::Jpeg);
    case 14: return picture(MimeKind::Png);
    case 27: return picture(MimeKind::Bmp);
    case 12: return picture(MimeKind::Gif);
    case 21:
      if (v.size() == 1 && is_flag_item(ident)) return Mp4Value(Boolean{v[0] != 0});
      if (v.size() >= 1 && v.size() <= 4) {
        const uint64_t raw = be(v, 0, v.size());
        const unsigned bits = static_cast<unsigned>(v.size() * 8);
        const int64_t value = (raw & (uint64_t{1} << (bits - 1))) ? static_cast<int64_t>(raw) - (int64_t{1} << bits)
                                                                  : static_cast<int64_t>(raw);
        return Mp4Value(Signed{value});
      }
      break;
    case 22:
      if (v.size() >= 1 && v.size() <= 4) return Mp4Value(Unsigned{be(v, 0, v.size())});
      break;
    case 0:
      if (is_code(ident, "covr")) return picture(MimeKind::None);
      break;
  }
  return Mp4Value(Other{type, Bytes(v.begin(), v.end())});
}

std::string payload_text(std::span<const uint8_t> p) {
  return p.size() < 4 ? std::string() : std::string(p.begin() + 4, p.end());
}

}  // namespace

Code code(const char (&text)[5]) {
  return {static_cast<uint8_t>(text[0]), static_cast<uint8_t>(text[1]),
          static_cast<uint8_t>(text[2]), static_cast<uint8_t>(text[3])};
}

bool is_flag_item(const Mp4Ident& ident) {
  return is_code(ident, "cpil") || is_code(ident, "pcst") || is_code(ident, "pgap") ||
         is_code(ident, "hdvd") || is_code(ident, "shwm");
}

bool is_code(const Mp4Ident& ident, const char (&text)[5]) {
  const auto* c = std::get_if<Code>(&ident);
  return c && *c == code(text);
}

std::string ident_text(const Mp4Ident& ident) {
  if (const auto* f = std::get_if<Freeform>(&ident)) return "----:" + f->mean + ":" + f->name;
  std::string out;
  for (uint8_t b : std::get<Code>(ident)) native::utf8_append(out, b);  // Latin-1 code
  return out;
}

Result<BoxHeader> read_box_header(const media::CallerStream& stream, uint64_t start, uint64_t end,
                                  ScanState& state) {
  if (++state.boxes_read > kMaxBoxes || end < start || end - start < 8) return fail(kBoxBounds);
  if (auto r = stream.seek_start(start); !r) return fail(media::kStreamFailed);
  std::array<uint8_t, 8> head{};
  if (auto r = stream.read_exact(head); !r) return r.failure();
  uint64_t size = be(head, 0, 4);
  uint64_t header = 8;
  if (size == 0) {
    size = end - start;
  } else if (size == 1) {
    std::array<uint8_t, 8> large{};
    if (auto r = stream.read_exact(large); !r) return r.failure();
    size = be(large, 0, 8);
    header = 16;
  }
  if (size < header || size > end - start) return fail(kOutsideParent);
  BoxHeader out{start + header, {}, start + size};
  std::memcpy(out.type.data(), head.data() + 4, 4);
  return out;
}

Status scan_boxes(const media::CallerStream& stream, uint64_t start, uint64_t end, int depth,
                  ScanState& state) {
  for (uint64_t at = start; at < end;) {
    auto box = read_box_header(stream, at, end, state);
    if (!box) return box.failure();
    const uint64_t box_start = at;
    at = box->box_end;
    if (box->type == code("ilst")) {
      if (state.ilst_seen || box->box_end - box_start > kIlstLimit) return fail(kOneIlst);
      state.ilst_seen = true;
      for (uint64_t item_at = box->payload_start; item_at < box->box_end;) {
        auto item = read_box_header(stream, item_at, box->box_end, state);
        if (!item) return item.failure();
        item_at = item->box_end;
        if (item->type == code("free") || item->type == code("skip")) continue;
        for (uint64_t child_at = item->payload_start; child_at < item->box_end;) {
          auto child = read_box_header(stream, child_at, item->box_end, state);
          if (!child) return child.failure();
          child_at = child->box_end;
          const uint64_t payload = child->box_end - child->payload_start;
          if (child->type == code("data")) {
            if (payload < 8) return fail("Truncated MP4 data header");
            auto word = read_word(stream, child->payload_start);
            if (!word) return word.failure();
            auto locale = read_word(stream, child->payload_start + 4);
            if (!locale) return locale.failure();
            if ((*word >> 24) != 0 || *locale != 0) state.flagged = true;
          } else if (child->type == code("mean") || child->type == code("name")) {
            if (payload < 4) return fail("Truncated MP4 freeform header");
            auto word = read_word(stream, child->payload_start);
            if (!word) return word.failure();
            if (*word != 0) state.flagged = true;
          } else {
            state.flagged = true;
          }
        }
      }
      continue;
    }
    if (depth >= 3) continue;
    if (box->type == code("moov") || box->type == code("udta")) {
      if (auto r = scan_boxes(stream, box->payload_start, box->box_end, depth + 1, state); !r) return r;
    } else if (box->type == code("meta")) {
      if (box->box_end - box->payload_start < 4) return fail("Truncated MP4 metadata container");
      auto word = read_word(stream, box->payload_start);
      if (!word) return word.failure();
      if (*word != 0) state.flagged = true;
      if (auto r = scan_boxes(stream, box->payload_start + 4, box->box_end, depth + 1, state); !r) return r;
    }
  }
  return {};
}

Result<ItemList> parse_item_list(std::span<const uint8_t> payload) {
  auto items = children(payload);
  if (!items) return items.failure();
  ItemList out;
  for (const auto& box : *items) {
    if (box.type == code("free") || box.type == code("skip")) continue;
    auto parts = children(box.payload);
    if (!parts) return parts.failure();
    Mp4Item item{box.type, {}};
    if (box.type == code("----")) {
      Freeform f;
      bool mean = false, name = false;
      for (const auto& part : *parts) {
        if (part.type == code("mean")) f.mean = payload_text(part.payload), mean = true;
        if (part.type == code("name")) f.name = payload_text(part.payload), name = true;
      }
      if (!mean || !name || !native::utf8_valid(f.mean) || !native::utf8_valid(f.name)) {
        return fail("Malformed MP4 freeform item");
      }
      item.ident = std::move(f);
    }
    for (const auto& part : *parts) {
      if (part.type != code("data")) continue;
      if (part.payload.size() < 8) return fail("Truncated MP4 data header");
      const uint32_t type = static_cast<uint32_t>(be(part.payload, 1, 3));
      auto value = decode_value(item.ident, type, part.payload.subspan(8));
      if (!value) return value.failure();
      item.values.push_back(std::move(*value));
    }
    if (item.values.empty()) return fail("MP4 item without data");
    out.push_back(std::move(item));
  }
  return out;
}

Result<ItemList> read_atoms(const media::CallerStream& stream) {
  if (auto r = stream.seek_start(0); !r) return fail(media::kStreamFailed);
  auto path = locate_item_list(stream);
  if (!path) return path.failure();
  if (!path->ilst) return ItemList{};
  const auto& box = *path->ilst;
  if (box.end - box.start > kIlstLimit) return fail(kOneIlst);
  Bytes payload(static_cast<size_t>(box.end - box.payload));
  if (auto r = stream.seek_start(box.payload); !r) return fail(media::kStreamFailed);
  if (auto r = stream.read_exact(payload); !r) return r.failure();
  auto items = parse_item_list(payload);
  if (!items) return items;
  if (auto r = check_bounds(*items); !r) return r.failure();
  return items;
}

Status check_bounds(const ItemList& items) {
  uint64_t total = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    total += 64 + ident_text(items[i].ident).size();
    for (const auto& value : items[i].values) {
      total += 32;
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Utf8>) total += v.text.size();
            else if constexpr (std::is_same_v<T, Utf16>) total += 2 * v.text.size();
            else if constexpr (std::is_same_v<T, Picture> || std::is_same_v<T, Other>) total += v.data.size();
            else total += 16;
          },
          value);
    }
    if (i + 1 > kMaxItems || total > kIlstLimit) return fail(kBoundsMessage);
  }
  return {};
}

bool atoms_equal(const ItemList& a, const ItemList& b) { return a == b; }

}  // namespace kolo::ilst
