#include "mp4/writer.h"

#include "mp4/layout.h"
#include "stream/staged_rewrite.h"

#include <algorithm>
#include <cstring>

namespace kolo::ilst {
namespace {

using media::fail;

constexpr uint64_t kMovieLimit = uint64_t{64} << 20;

struct Patch {
  uint64_t offset;
  uint64_t old_length;
  Bytes bytes;
};

void put(Bytes& out, uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes box(const char (&type)[5], const Bytes& payload) {
  Bytes out;
  out.reserve(payload.size() + 8);
  put(out, payload.size() + 8, 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

Bytes utf16be(const std::string& text) {
  Bytes out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(out, 0xD800 + (cp >> 10), 2);
      put(out, 0xDC00 + (cp & 0x3FF), 2);
    } else {
      put(out, cp, 2);
    }
  }
  return out;
}

int width_for(int64_t v, bool at_least_two) {
  if (!at_least_two && v >= -128 && v <= 127) return 1;
  if (v >= -32768 && v <= 32767) return 2;
  return 4;
}

int width_for_unsigned(uint64_t v, bool at_least_two) {
  if (!at_least_two && v <= 0xFF) return 1;
  if (v <= 0xFFFF) return 2;
  return 4;
}

Bytes data_box(const Mp4Ident& ident, const Mp4Value& value) {
  // A one-byte integer of these items would read back as another kind.
  const bool tempo = is_code(ident, "tmpo") || is_flag_item(ident);
  uint32_t type = 0;
  Bytes body;
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Utf8>) {
          type = 1;
          body.assign(v.text.begin(), v.text.end());
        } else if constexpr (std::is_same_v<T, Utf16>) {
          type = 2;
          body = utf16be(v.text);
        } else if constexpr (std::is_same_v<T, Picture>) {
          type = v.mime == MimeKind::Jpeg ? 13 : v.mime == MimeKind::Png ? 14
                 : v.mime == MimeKind::Bmp ? 27 : v.mime == MimeKind::Gif ? 12 : 0;
          body = v.data;
        } else if constexpr (std::is_same_v<T, Signed>) {
          type = 21;
          put(body, static_cast<uint64_t>(v.value), width_for(v.value, tempo));
        } else if constexpr (std::is_same_v<T, Unsigned>) {
          type = 22;
          put(body, v.value, width_for_unsigned(v.value, tempo));
        } else if constexpr (std::is_same_v<T, Boolean>) {
          type = 21;
          body.push_back(v.value ? 1 : 0);
        } else {
          type = v.code;
          body = v.data;
        }
      },
      value);
  Bytes payload;
  put(payload, type & 0xFFFFFF, 4);
  put(payload, 0, 4);
  payload.insert(payload.end(), body.begin(), body.end());
  return box("data", payload);
}

Bytes full_box_text(const char (&type)[5], const std::string& text) {
  Bytes payload(4, 0);
  payload.insert(payload.end(), text.begin(), text.end());
  return box(type, payload);
}

Bytes meta_box(const Bytes& ilst) {
  Bytes hdlr(8, 0);
  for (char c : std::string_view("mdirappl")) hdlr.push_back(static_cast<uint8_t>(c));
  hdlr.insert(hdlr.end(), 9, 0);  // reserved words and an empty name
  Bytes payload(4, 0);
  const Bytes h = box("hdlr", hdlr);
  payload.insert(payload.end(), h.begin(), h.end());
  payload.insert(payload.end(), ilst.begin(), ilst.end());
  return box("meta", payload);
}

uint64_t be(const Bytes& b, size_t at, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

// Walks an in-memory box range and calls `table` for every stco or co64 box.
template <class Visit>
Status walk_tables(const Bytes& movie, size_t start, size_t end, uint64_t base, int depth, Visit&& table) {
  for (size_t at = start; at + 8 <= end;) {
    uint64_t size = be(movie, at, 4);
    size_t header = 8;
    if (size == 1) {
      if (at + 16 > end) return fail("MP4 box extends outside its parent");
      size = be(movie, at + 8, 8);
      header = 16;
    } else if (size == 0) {
      size = end - at;
    }
    if (size < header || size > end - at) return fail("MP4 box extends outside its parent");
    const std::string_view type(reinterpret_cast<const char*>(movie.data() + at + 4), 4);
    if (type == "stco" || type == "co64") {
      if (auto r = table(type == "co64", at + header, at + size, base); !r) return r;
    } else if (depth < 6 && (type == "trak" || type == "mdia" || type == "minf" || type == "stbl")) {
      if (auto r = walk_tables(movie, at + header, at + size, base, depth + 1, table); !r) return r;
    }
    at += size;
  }
  return {};
}

Status shift_chunk_offsets(const media::CallerStream& stream, const BoxRef& moov, uint64_t tail_start,
                           int64_t delta, std::vector<Patch>& patches) {
  if (moov.end - moov.start > kMovieLimit) return fail("MP4 movie box is too large to rewrite");
  Bytes movie(static_cast<size_t>(moov.end - moov.start));
  if (auto r = stream.seek_start(moov.start); !r) return r.failure();
  if (auto r = stream.read_exact(movie); !r) return r;
  return walk_tables(movie, moov.header, movie.size(), moov.start, 0,
                     [&](bool large, size_t payload, size_t end, uint64_t base) -> Status {
    if (end - payload < 8) return fail("Truncated MP4 chunk offset table");
    const uint64_t count = be(movie, payload + 4, 4);
    const int width = large ? 8 : 4;
    if (count > (end - payload - 8) / width) return fail("Truncated MP4 chunk offset table");
    Bytes table(movie.begin() + payload, movie.begin() + end);
    bool changed = false;
    for (uint64_t i = 0; i < count; ++i) {
      const size_t at = 8 + i * width;
      const uint64_t offset = be(table, at, width);
      if (offset < tail_start) continue;
      const uint64_t moved = offset + delta;
      if (!large && moved > 0xFFFFFFFFu) return fail("MP4 chunk offsets exceed 4 GiB");
      for (int k = 0; k < width; ++k) table[at + k] = static_cast<uint8_t>(moved >> (8 * (width - 1 - k)));
      changed = true;
    }
    if (changed) patches.push_back({base + payload, table.size(), std::move(table)});
    return {};
  });
}

}  // namespace

Bytes render_item_list(const ItemList& items) {
  Bytes payload;
  for (const auto& item : items) {
    Bytes body;
    if (const auto* f = std::get_if<Freeform>(&item.ident)) {
      for (const auto& part : {full_box_text("mean", f->mean), full_box_text("name", f->name)}) {
        body.insert(body.end(), part.begin(), part.end());
      }
    }
    for (const auto& value : item.values) {
      const Bytes d = data_box(item.ident, value);
      body.insert(body.end(), d.begin(), d.end());
    }
    Bytes atom;
    put(atom, body.size() + 8, 4);
    if (std::holds_alternative<Freeform>(item.ident)) {
      atom.insert(atom.end(), {'-', '-', '-', '-'});
    } else {
      const auto& c = std::get<Code>(item.ident);
      atom.insert(atom.end(), c.begin(), c.end());
    }
    atom.insert(atom.end(), body.begin(), body.end());
    payload.insert(payload.end(), atom.begin(), atom.end());
  }
  return box("ilst", payload);
}

Status write_item_list(const media::CallerStream& stream, const ItemList& items) {
  auto path = locate_item_list(stream);
  if (!path) return path.failure();
  if (!path->moov) return fail("MP4 movie box missing");
  const Bytes ilst = render_item_list(items);

  Patch main;
  if (path->ilst) {
    main = {path->ilst->start, path->ilst->end - path->ilst->start, ilst};
  } else if (path->meta) {
    main = {path->meta->end, 0, ilst};
  } else if (path->udta) {
    main = {path->udta->end, 0, meta_box(ilst)};
  } else {
    main = {path->moov->end, 0, box("udta", meta_box(ilst))};
  }
  const int64_t delta = static_cast<int64_t>(main.bytes.size()) - static_cast<int64_t>(main.old_length);
  std::vector<Patch> patches;
  if (delta != 0) {
    if (path->fragmented) return fail("Fragmented MP4 files cannot change the size of their metadata");
    for (const auto& ancestor : {path->moov, path->udta, path->meta}) {
      if (!ancestor || ancestor->to_end) continue;
      const uint64_t size = ancestor->end - ancestor->start + delta;
      Bytes field;
      if (ancestor->header == 16) {
        put(field, size, 8);
        patches.push_back({ancestor->start + 8, 8, field});
      } else {
        if (size > 0xFFFFFFFFu) return fail("MP4 box size exceeds 4 GiB");
        put(field, size, 4);
        patches.push_back({ancestor->start, 4, field});
      }
    }
    if (auto r = shift_chunk_offsets(stream, *path->moov, main.offset + main.old_length, delta, patches); !r) {
      return r;
    }
  }
  patches.push_back(std::move(main));
  // Highest offset first: a span never moves the offsets of those still to come.
  std::sort(patches.begin(), patches.end(),
            [](const Patch& a, const Patch& b) { return a.offset > b.offset; });
  for (const auto& p : patches) {
    if (auto r = media::write_staged_spans(stream, p.offset, p.old_length, p.bytes); !r) return r;
  }
  return {};
}

}  // namespace kolo::ilst
