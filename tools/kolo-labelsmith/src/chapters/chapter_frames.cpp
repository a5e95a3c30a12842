#include "chapters/chapter_frames.h"

#include "base64/base64.h"
#include "compat/text_values.h"
#include "rich/user_text.h"
#include "text/unicode_text.h"

#include <algorithm>

namespace kolo::chapters {
namespace {

using lib::fail;

constexpr size_t kMaxSubframes = 256;
constexpr size_t kMaxTitleBytes = 65536;

uint32_t big_endian32(Bytes b) { return lib::read_be32(b.data()); }

void append_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> shift));
}

bool is_id_byte(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'); }

Value offset_value(uint32_t v) { return v == kNoOffset ? Value(nullptr) : Value(v); }

bool title_out_of_bounds(std::string_view title) {
  return title.size() > kMaxTitleBytes || title.find('\0') != std::string_view::npos;
}

std::string latin1_to_utf8(Bytes bytes) { return *lib::decode_id3_text(bytes, 0); }

}  // namespace

const Value& member(const Value& record, std::string_view name) {
  static const Value null_value;
  if (!record.is_object()) return null_value;
  const auto it = record.find(name);
  return it == record.end() ? null_value : *it;
}

bool is_unsigned_integer(const Value& value) {
  return value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0);
}

Result<uint32_t> member_u32(const Value& record, std::string_view name) {
  const Value& v = member(record, name);
  if (!is_unsigned_integer(v) || v.get<uint64_t>() > UINT32_MAX) {
    return fail("Chapter " + std::string(name) + " must be a uint32");
  }
  return static_cast<uint32_t>(v.get<uint64_t>());
}

Result<bool> member_bool(const Value& record, std::string_view name) {
  const Value& v = member(record, name);
  if (!v.is_boolean()) return fail("Chapter " + std::string(name) + " must be boolean");
  return v.get<bool>();
}

Result<std::string> member_string(const Value& record, std::string_view name) {
  const Value& v = member(record, name);
  if (!v.is_string()) return fail("Chapter " + std::string(name) + " must be a string");
  return v.get<std::string>();
}

Result<std::string> latin1_id(std::string_view text) {
  std::string bytes;
  for (char32_t c : text::to_chars(text)) {
    if (c > 0xFF) return fail("Chapter IDs must use Latin-1 bytes");
    bytes.push_back(static_cast<char>(c));
  }
  if (bytes.empty() || bytes.size() > 255 || bytes.find('\0') != std::string::npos) {
    return fail("Chapter IDs need 1\u2013255 non-NUL bytes");
  }
  return bytes;
}

Result<std::string> read_id(Bytes& span) {
  const auto zero = std::find(span.begin(), span.end(), 0);
  if (zero == span.end()) return fail("Unterminated chapter ID");
  const size_t length = static_cast<size_t>(zero - span.begin());
  std::string id = latin1_to_utf8(span.first(length));
  if (auto checked = latin1_id(id); !checked) return checked.failure();
  span = span.subspan(length + 1);
  return id;
}

Result<Subframes> parse_subframes(Bytes bytes, unsigned version) {
  Subframes out;
  size_t count = 0;
  while (!bytes.empty()) {
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) {
      out.opaque.insert(out.opaque.end(), bytes.begin(), bytes.end());
      break;
    }
    if (count == kMaxSubframes || bytes.size() < 10) return fail("Truncated/over-limit chapter subframes");
    if (!std::all_of(bytes.begin(), bytes.begin() + 4, is_id_byte)) return fail("Invalid chapter subframe ID");
    uint32_t size;
    if (version == 4) {
      auto syncsafe = lib::decode_syncsafe(bytes.subspan(4, 4));
      if (!syncsafe) return syncsafe.failure();
      size = *syncsafe;
    } else {
      size = big_endian32(bytes.subspan(4, 4));
    }
    if (size == 0 || size > bytes.size() - 10) return fail("Invalid chapter subframe extent");
    ++count;
    const std::string_view id(reinterpret_cast<const char*>(bytes.data()), 4);
    const Bytes whole = bytes.first(10 + size);
    bytes = bytes.subspan(10 + size);
    if (id == "CHAP" || id == "CTOC") return fail("Nested chapter frames require explicit structural review");
    if (id != "TIT2") {
      out.opaque.insert(out.opaque.end(), whole.begin(), whole.end());
      continue;
    }
    if (out.title_present || whole[8] != 0 || whole[9] != 0) {
      return fail("Multiple/flagged chapter titles require explicit resolution");
    }
    const uint8_t encoding = whole[10];
    if (encoding > 3 || (version == 3 && encoding > 1)) return fail("Invalid chapter title encoding");
    auto title = compat::decode_text_value(whole.subspan(11), encoding, {});
    if (!title) return title.failure();
    if (title_out_of_bounds(*title)) return fail("Chapter title exceeds text bounds");
    out.title = std::move(*title);
    out.title_present = true;
  }
  return out;
}

Result<Value> parse_frames(const lib::Id3Frame& frame, uint32_t source_index, unsigned version) {
  if (frame.flagged()) return fail("Flagged chapter frames remain protected");
  Bytes rest = frame.body();
  auto id = read_id(rest);
  if (!id) return id.failure();
  const bool chapter = frame.id == "CHAP";
  Value record = Value::object();
  record["sourceIndex"] = source_index;
  record["readOnly"] = false;
  record["elementId"] = std::move(*id);
  record["kind"] = chapter ? "chapter" : "toc";
  if (chapter) {
    if (rest.size() < 16) return fail("Truncated chapter timing/offsets");
    const uint32_t start = big_endian32(rest), end = big_endian32(rest.subspan(4));
    if (end < start) return fail("Chapter end precedes its start");
    record["startTime"] = start;
    record["endTime"] = end;
    record["startOffset"] = offset_value(big_endian32(rest.subspan(8)));
    record["endOffset"] = offset_value(big_endian32(rest.subspan(12)));
    rest = rest.subspan(16);
  } else {
    if (rest.size() < 2 || rest[0] >= 4 || rest[1] == 0) return fail("Invalid TOC flags or child count");
    record["topLevel"] = (rest[0] & 0x02) != 0;
    record["ordered"] = (rest[0] & 0x01) != 0;
    const size_t count = rest[1];
    rest = rest.subspan(2);
    Value children = Value::array();
    for (size_t i = 0; i < count; ++i) {
      auto child = read_id(rest);
      if (!child) return child.failure();
      children.push_back(std::move(*child));
    }
    record["children"] = std::move(children);
  }
  auto subframes = parse_subframes(rest, version);
  if (!subframes) return subframes.failure();
  record["title"] = std::move(subframes->title);
  record["titlePresent"] = subframes->title_present;
  record["extraFrames"] = base64::encode(subframes->opaque);
  return record;
}

void write_title_subframe(std::vector<uint8_t>& body, Bytes payload, unsigned version) {
  rich::write_frame(body, "TIT2", payload, version);
}

bool kind_or_extras_changed(const Value& record, const Value& source) {
  return !json::exact_equal(member(record, "kind"), member(source, "kind")) ||
         !json::exact_equal(member(record, "extraFrames"), member(source, "extraFrames"));
}

bool indexed_time_changed(std::string_view offset_name, std::string_view time_name, const Value& record,
                          const Value& source) {
  return !member(source, offset_name).is_null() &&
         !json::exact_equal(member(record, time_name), member(source, time_name)) &&
         !member(record, offset_name).is_null();
}

namespace {

bool allowed_member(std::string_view name, bool chapter) {
  static constexpr std::string_view kCommon[] = {"kind", "elementId", "title", "titlePresent",
                                                 "extraFrames", "sourceIndex", "readOnly"};
  static constexpr std::string_view kChapter[] = {"startTime", "endTime", "startOffset", "endOffset"};
  static constexpr std::string_view kToc[] = {"topLevel", "ordered", "children"};
  const auto in = [&](const auto& list) { return std::find(std::begin(list), std::end(list), name) != std::end(list); };
  return in(kCommon) || (chapter ? in(kChapter) : in(kToc));
}

Status write_toc_fields(std::vector<uint8_t>& body, const Value& record) {
  auto top_level = member_bool(record, "topLevel");
  if (!top_level) return top_level.failure();
  auto ordered = member_bool(record, "ordered");
  if (!ordered) return ordered.failure();
  body.push_back(static_cast<uint8_t>((*ordered ? 1 : 0) + (*top_level ? 2 : 0)));
  const Value& children = member(record, "children");
  if (!children.is_array()) return fail("TOC children must be an array");
  if (children.empty() || children.size() > 255) return fail("Each TOC needs 1\u2013255 children");
  body.push_back(static_cast<uint8_t>(children.size()));
  for (const Value& child : children) {
    if (!child.is_string()) return fail("TOC child must be an ID");
    auto bytes = latin1_id(child.get_ref<const std::string&>());
    if (!bytes) return bytes.failure();
    body.insert(body.end(), bytes->begin(), bytes->end());
    body.push_back(0);
  }
  return {};
}

Status write_offset(std::vector<uint8_t>& body, const Value& record, const Value* source,
                    std::string_view offset_name, std::string_view time_name) {
  static constexpr const char* kKeepOrClear = "Keep chapter byte offsets or explicitly clear them to use timestamps";
  if (!record.contains(offset_name)) return fail(kKeepOrClear);
  const Value& offset = record[std::string(offset_name)];
  if (!offset.is_null() && (source == nullptr || !json::exact_equal(offset, member(*source, offset_name)))) {
    return fail(kKeepOrClear);
  }
  if (source != nullptr && indexed_time_changed(offset_name, time_name, record, *source)) {
    return fail("Changing an indexed chapter time requires explicitly clearing its byte offset");
  }
  if (offset.is_null()) {
    append_u32(body, kNoOffset);
    return {};
  }
  auto value = member_u32(record, offset_name);
  if (!value) return value.failure();
  append_u32(body, *value);
  return {};
}

Status write_chapter_fields(std::vector<uint8_t>& body, const Value& record, const Value* source) {
  auto start = member_u32(record, "startTime");
  if (!start) return start.failure();
  auto end = member_u32(record, "endTime");
  if (!end) return end.failure();
  if (*end < *start) return fail("Chapter end precedes its start");
  append_u32(body, *start);
  append_u32(body, *end);
  if (auto s = write_offset(body, record, source, "startOffset", "startTime"); !s) return s;
  return write_offset(body, record, source, "endOffset", "endTime");
}

}  // namespace

Result<ChapterFrame> parse_records(const Value& record, const Value* source, unsigned version) {
  if (!record.is_object()) return fail("Chapter records must be objects");
  auto kind = member_string(record, "kind");
  if (!kind) return kind.failure();
  if (*kind != "toc" && *kind != "chapter") return fail("Unknown chapter kind");
  const bool chapter = *kind == "chapter";
  for (const auto& [name, value] : record.items()) {
    if (!allowed_member(name, chapter)) return fail("Unknown/protected chapter properties");
  }
  if (record.contains("readOnly") && record["readOnly"] != false) return fail("Unknown/protected chapter properties");

  auto element_id = member_string(record, "elementId");
  if (!element_id) return element_id.failure();
  auto id_bytes = latin1_id(*element_id);
  if (!id_bytes) return id_bytes.failure();
  ChapterFrame out{chapter ? "CHAP" : "CTOC", {}};
  out.body.assign(id_bytes->begin(), id_bytes->end());
  out.body.push_back(0);

  if (source != nullptr && kind_or_extras_changed(record, *source)) {
    return fail("Original chapter kind and opaque subframes must be retained");
  }
  if (auto fields = chapter ? write_chapter_fields(out.body, record, source) : write_toc_fields(out.body, record);
      !fields) {
    return fields.failure();
  }

  auto extra_text = member_string(record, "extraFrames");
  if (!extra_text) return extra_text.failure();
  auto extra = base64::decode(*extra_text);
  if (!extra) return fail("Invalid opaque chapter subframe encoding");
  if (source == nullptr && !extra->empty()) return fail("New chapters cannot inject opaque subframes");

  auto title = member_string(record, "title");
  if (!title) return title.failure();
  if (title_out_of_bounds(*title)) return fail("Chapter title exceeds text bounds");
  auto title_present = member_bool(record, "titlePresent");
  if (!title_present) return title_present.failure();
  if (*title_present) {
    write_title_subframe(out.body, lib::encode_id3_text(*title, version), version);
  } else if (!title->empty()) {
    return fail("A named chapter needs titlePresent");
  }
  out.body.insert(out.body.end(), extra->begin(), extra->end());
  return out;
}

}  // namespace kolo::chapters
