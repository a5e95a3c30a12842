#include "legacy/legacy_tag.h"

#include "compat/text_values.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kolo::legacy {
namespace {

using lib::fail;
using lib::Status;

constexpr uint8_t kUnsync = 0x80, kExtended = 0x40, kExperimental = 0x20, kFooter = 0x10;

uint32_t big_endian(Bytes b, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v = (v << 8) | b[i];
  return v;
}

bool is_id_byte(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'); }

constexpr std::array<std::pair<std::string_view, std::string_view>, 62> kV22Ids = {{
    {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "AENC"}, {"ETC", "ETCO"},
    {"EQU", "EQUA"}, {"GEO", "GEOB"}, {"IPL", "IPLS"}, {"LNK", "LINK"}, {"MCI", "MCDI"},
    {"MLL", "MLLT"}, {"PIC", "APIC"}, {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"},
    {"SLT", "SYLT"}, {"STC", "SYTC"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"},
    {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"},
    {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TLE", "TLEN"},
    {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"},
    {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"},
    {"TPA", "TPOS"}, {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"},
    {"TSI", "TSIZ"}, {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"},
    {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"}, {"UFI", "UFID"}, {"ULT", "USLT"},
    {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"},
    {"WPB", "WPUB"}, {"WXX", "WXXX"},
}};

std::string frame_note(size_t index, std::string_view what) {
  return "Frame " + std::to_string(index) + std::string(what);
}

// An ID3v2.2 PIC payload with its three-letter image format replaced by a MIME type.
std::optional<std::vector<uint8_t>> convert_picture(Bytes payload) {
  const std::string_view format(reinterpret_cast<const char*>(payload.data()) + 1, 3);
  std::string_view mime;
  if (format == "JPG") {
    mime = "image/jpeg";
  } else if (format == "PNG") {
    mime = "image/png";
  } else if (format == "-->") {
    mime = "-->";
  } else {
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  out.reserve(payload.size() + mime.size());
  out.push_back(payload[0]);
  out.insert(out.end(), mime.begin(), mime.end());
  out.push_back(0);
  out.insert(out.end(), payload.begin() + 4, payload.end());
  return out;
}

// The first unflagged COMM frame with an empty descriptor gives the "comment" field.
void apply_comment_rule(lib::Id3Tag& tag) {
  for (const auto& frame : tag.frames) {
    if (frame.id != "COMM" || frame.flagged()) continue;
    const Bytes body = frame.body();
    auto parts = lib::parse_comment(body);
    if (!parts) continue;
    auto descriptor = compat::decode_text_value(parts->descriptor, body[0], parts->descriptor);
    if (!descriptor || !descriptor->empty()) continue;
    auto text = compat::decode_text_value(parts->text, body[0], parts->descriptor);
    if (!text) continue;
    tag.fields.emplace_back("comment", std::move(*text));
    return;
  }
}

struct Walk {
  size_t end = 0;  // where padding starts, or the body's length
  bool padding = false;
};

struct FrameFlags {
  uint8_t status = 0;
  uint8_t format = 0;
};

// Undoes grouping and data length indicators of one frame; nullopt keeps going.
Status unwrap_frame(std::vector<uint8_t>& payload, FrameFlags& flags, uint8_t version, size_t index,
                    std::vector<std::string>& notes) {
  const uint8_t grouping = version == 3 ? 0x20 : 0x40;
  if (flags.format & grouping) {
    if (payload.empty()) return fail("Missing grouping identity");
    notes.push_back(frame_note(index, " grouping identity " + std::to_string(payload[0]) + " is removed"));
    payload.erase(payload.begin());
    flags.format &= static_cast<uint8_t>(~grouping);
  }
  if (version == 4 && (flags.format & 0x01)) {
    if (payload.size() < 4) return fail("Missing data length indicator");
    auto length = lib::decode_syncsafe(Bytes(payload).first(4));
    if (!length) return length.failure();
    if (*length != payload.size() - 4) return fail("Data length indicator mismatch");
    payload.erase(payload.begin(), payload.begin() + 4);
    notes.push_back(frame_note(index, " validated data length indicator is removed"));
    flags.format &= static_cast<uint8_t>(~0x01);
  }
  return {};
}

Result<Walk> walk_frames(Bytes body, size_t start, uint8_t version, bool tag_unsync, LegacyTag& out) {
  const size_t header_length = version == 2 ? 6 : 10;
  const size_t id_length = version == 2 ? 3 : 4;
  const uint8_t target = version == 2 ? 3 : version;
  size_t pos = start;
  while (pos < body.size()) {
    if (body[pos] == 0) {
      if (std::any_of(body.begin() + static_cast<ptrdiff_t>(pos), body.end(), [](uint8_t b) { return b != 0; })) {
        return fail("Nonzero ID3 padding");
      }
      return Walk{pos, true};
    }
    if (body.size() - pos < header_length) return fail("Truncated frame header");
    const Bytes header = body.subspan(pos, header_length);
    if (!std::all_of(header.begin(), header.begin() + static_cast<ptrdiff_t>(id_length), is_id_byte)) {
      return fail("Invalid frame identifier");
    }
    const std::string source_id(reinterpret_cast<const char*>(header.data()), id_length);
    uint32_t size;
    if (version == 2) {
      size = big_endian(header.subspan(3), 3);
    } else if (version == 3) {
      size = big_endian(header.subspan(4), 4);
    } else {
      auto decoded = lib::decode_syncsafe(header.subspan(4, 4));
      if (!decoded) return decoded.failure();
      size = *decoded;
    }
    if (size == 0 || size > body.size() - pos - header_length) return fail("Invalid/truncated legacy frame");
    FrameFlags flags;
    if (version != 2) {
      flags = {header[8], header[9]};
      const bool reserved = version == 3 ? (flags.status & 0x1F) || (flags.format & 0x1F)
                                         : (flags.status & 0x8F) || (flags.format & 0xB0);
      if (reserved) return fail("Reserved frame flags");
    }
    if (out.tag.frames.size() == lib::kMaxId3Frames) return fail("Too many ID3 frames");
    std::vector<uint8_t> payload(body.begin() + static_cast<ptrdiff_t>(pos + header_length),
                                 body.begin() + static_cast<ptrdiff_t>(pos + header_length + size));
    pos += header_length + size;

    const size_t index = out.tag.frames.size();
    std::vector<std::string> notes;
    if (version == 4 && (tag_unsync || (flags.format & 0x02))) {
      auto decoded = remove_unsynchronization(payload);
      if (!decoded) return decoded.failure();
      payload = std::move(*decoded);
      notes.push_back(frame_note(index, " unsynchronization is decoded"));
      flags.format &= static_cast<uint8_t>(~0x02);
    }
    const bool sealed = version == 3 ? flags.format >= 0x40 : (flags.format & 0x0C) != 0;
    if (sealed) {
      notes.push_back(frame_note(index, " is compressed/encrypted; archive or discard is required"));
    } else if (auto unwrapped = unwrap_frame(payload, flags, version, index, notes); !unwrapped) {
      return unwrapped.failure();
    }

    std::string id = source_id;
    if (version == 2) {
      id = v22_frame_id(source_id).value_or("Z" + source_id);
      if (source_id == "PIC") {
        if (payload.size() < 5) return fail("Truncated v2.2 picture header");
        if (auto converted = convert_picture(payload)) {
          payload = std::move(*converted);
        } else {
          flags.status = 0x80;
        }
      }
    }
    lib::Id3Frame frame;
    frame.id = id;
    frame.flags = {flags.status, flags.format};
    frame.raw = encode_frame(id, payload, flags.status, flags.format, target);
    out.tag.frames.push_back(std::move(frame));
    out.sourceFrameIds.push_back(source_id);
    out.frameNormalization.push_back(std::move(notes));
  }
  return Walk{body.size(), false};
}

}  // namespace

Result<uint32_t> parse_header(Bytes span) {
  if (span.size() < 3 || span[0] != 'I' || span[1] != 'D' || span[2] != '3') return uint32_t{0};
  if (span.size() < 10) return fail("Truncated ID3 header");
  const uint8_t version = span[3], flags = span[5];
  if (version < 2 || version > 4 || span[4] != 0) return fail("Unsupported ID3 version/revision");
  if (version == 2) {
    if (flags & 0x3F) return fail("Reserved ID3 header flags");
    if (flags & 0x40) return fail("ID3v2.2 compression has no standardized scheme");
  } else if (flags & (version == 3 ? 0x1F : 0x0F)) {
    return fail("Reserved ID3 header flags");
  }
  auto size = lib::decode_syncsafe(span.subspan(6, 4));
  if (!size) return size.failure();
  if (*size > lib::kMaxId3Size) return fail("ID3 tag exceeds 16 MiB");
  return *size + (version == 4 && (flags & kFooter) ? 20u : 10u);
}

Result<std::vector<uint8_t>> remove_unsynchronization(Bytes bytes) {
  std::vector<uint8_t> out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (bytes[i] != 0xFF || i + 1 >= bytes.size()) continue;
    const uint8_t next = bytes[i + 1];
    if (next == 0x00) {
      ++i;  // the escape byte
      if (i + 1 < bytes.size() && bytes[i + 1] >= 0x01 && bytes[i + 1] <= 0xDF) {
        return fail("Ambiguous unsynchronization escape");
      }
    } else if (next >= 0xE0) {
      return fail("Unescaped synchronization in flagged ID3 data");
    }
  }
  return out;
}

Result<ExtendedHeaderInfo> parse_extended_header(Bytes body, uint8_t version, bool flag_set) {
  ExtendedHeaderInfo info;
  if (!flag_set) return info;
  if (body.size() < 6) return fail("Truncated extended header");
  info.notes.push_back("Extended header is removed from the ordinary target");
  if (version == 3) {
    const uint32_t size = big_endian(body, 4);
    if ((size != 6 && size != 10) || body.size() < size + 4) return fail("Invalid v2.3 extended header size");
    const bool crc_flag = (body[4] & 0x80) != 0;
    if ((body[4] & 0x7F) || body[5] || crc_flag != (size == 10)) return fail("Invalid v2.3 extended flags/CRC");
    info.length = size + 4;
    info.padding_size = big_endian(body.subspan(6), 4);
    if (size == 10) info.crc = big_endian(body.subspan(10), 4);
    return info;
  }
  if (std::any_of(body.begin(), body.begin() + 4, [](uint8_t b) { return b >= 0x80; })) {
    return fail("Invalid ID3 syncsafe size");
  }
  const uint32_t size = (uint32_t{body[0]} << 21) | (uint32_t{body[1]} << 14) | (uint32_t{body[2]} << 7) | body[3];
  const uint8_t flags = body[5];
  if (size < 6 || size > body.size() || body[4] != 1 || (flags & ~0x70)) return fail("Invalid v2.4 extended header");
  size_t offset = 6;
  constexpr std::array<std::pair<uint8_t, uint8_t>, 3> kFlagLengths = {{{0x40, 0}, {0x20, 5}, {0x10, 1}}};
  for (const auto& [flag, expected] : kFlagLengths) {
    if (!(flags & flag)) continue;
    if (offset >= body.size() || body[offset] != expected || offset + 1 + expected > size) {
      return fail("Invalid extended flag data");
    }
    const Bytes data = body.subspan(offset + 1, expected);
    if (flag == 0x20) {
      if (data[0] > 0x0F || std::any_of(data.begin() + 1, data.end(), [](uint8_t b) { return b >= 0x80; })) {
        return fail("Invalid syncsafe CRC");
      }
      info.crc = (uint32_t{data[0]} << 28) | (uint32_t{data[1]} << 21) | (uint32_t{data[2]} << 14) |
                 (uint32_t{data[3]} << 7) | data[4];
    } else if (flag == 0x10) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", data[0]);
      info.notes.push_back(std::string("Target removes original tag restrictions 0x") + hex);
    }
    offset += 1 + expected;
  }
  if (offset != size) return fail("Unexpected extended-header data");
  if (flags & 0x40) return fail("Update tags require complete multi-tag resolution before conversion");
  info.length = size;
  return info;
}

std::optional<std::string> v22_frame_id(std::string_view id) {
  for (const auto& [from, to] : kV22Ids) {
    if (from == id) return std::string(to);
  }
  return std::nullopt;
}

std::vector<uint8_t> encode_frame(std::string_view id, Bytes payload, uint8_t status, uint8_t format,
                                  uint8_t version) {
  std::vector<uint8_t> out(id.begin(), id.end());
  const auto size = static_cast<uint32_t>(payload.size());
  const unsigned shift = version == 4 ? 7 : 8;
  const uint32_t mask = version == 4 ? 0x7F : 0xFF;
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>((size >> (shift * static_cast<unsigned>(i))) & mask));
  out.push_back(status);
  out.push_back(format);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

Result<LegacyTag> parse_tag(Bytes span) {
  auto whole = parse_header(span);
  if (!whole) return whole.failure();
  if (*whole == 0) return fail("Legacy review requires a leading ID3 tag");
  if (span.size() < *whole) return fail("Truncated ID3 container");

  LegacyTag out;
  out.sourceVersion = span[3];
  out.sourceFlags = span[5];
  const uint8_t version = out.sourceVersion, flags = out.sourceFlags;
  const bool footer = version == 4 && (flags & kFooter);
  const size_t body_size = *whole - (footer ? 20 : 10);
  auto& notes = out.normalizationNotes;

  if (version != 2 && (flags & kExperimental)) notes.push_back("Experimental tag indicator is cleared in the ordinary target");
  if (version == 2) notes.push_back("ID3v2.2 frame identifiers/layout are converted to the target version");
  if (footer) {
    const Bytes foot = span.subspan(10 + body_size, 10);
    if (foot[0] != '3' || foot[1] != 'D' || foot[2] != 'I' || !std::equal(foot.begin() + 3, foot.end(), span.begin() + 3)) {
      return fail("ID3 footer does not match the header");
    }
    notes.push_back("Matching v2.4 footer is removed from the ordinary target");
  }

  std::vector<uint8_t> body(span.begin() + 10, span.begin() + 10 + static_cast<ptrdiff_t>(body_size));
  if (version != 4 && (flags & kUnsync)) {
    auto decoded = remove_unsynchronization(body);
    if (!decoded) return decoded.failure();
    body = std::move(*decoded);
    notes.push_back("Whole-tag unsynchronization is decoded before frame parsing");
  }

  auto extended = parse_extended_header(body, version, version != 2 && (flags & kExtended));
  if (!extended) return extended.failure();
  notes.insert(notes.end(), extended->notes.begin(), extended->notes.end());

  auto walk = walk_frames(body, extended->length, version, (flags & kUnsync) != 0, out);
  if (!walk) return walk.failure();

  if (version == 3 && extended->padding_size && body.size() - walk->end != *extended->padding_size) {
    return fail("Extended-header padding mismatch");
  }
  if (footer && walk->padding) return fail("Footer tags cannot contain padding");
  if (extended->crc) {
    const size_t crc_end = version == 3 ? walk->end : body.size();
    const Bytes covered = Bytes(body).subspan(extended->length, crc_end - extended->length);
    if (lib::crc32(covered) != *extended->crc) return fail("Extended-header CRC mismatch");
    notes.push_back("Extended-header CRC validated; target omits the source CRC");
  }

  apply_comment_rule(out.tag);
  out.tag.tag_size = *whole;
  out.tag.version = version == 2 ? 3 : version;
  out.sourceBytes.assign(span.begin(), span.begin() + *whole);
  return out;
}

}  // namespace kolo::legacy
