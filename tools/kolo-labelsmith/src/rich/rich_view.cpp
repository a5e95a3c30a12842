#include "rich/rich_view.h"

#include "chapters/chapter_graph.h"
#include "compat/text_values.h"
#include "lyrics/lyric_records.h"
#include "media/value_rules.h"
#include "native/utf8.h"
#include "rich/user_text.h"

#include <string>
#include <vector>

namespace kolo::rich {

const std::array<FieldRow, 22> kFieldTable = {{
    {"title", "TIT2", "", true},        {"artist", "TPE1", "", true},
    {"album", "TALB", "", true},        {"year", "TDRC", "", false},
    {"track", "TRCK", "", false},       {"genre", "TCON", "", true},
    {"comment", "COMM", "", false},     {"albumArtist", "TPE2", "", true},
    {"composer", "TCOM", "", true},     {"conductor", "TPE3", "", true},
    {"lyricist", "TEXT", "", true},     {"publisher", "TPUB", "", true},
    {"copyright", "TCOP", "", false},   {"language", "TLAN", "", true},
    {"disc", "TPOS", "", false},        {"isrc", "TSRC", "", false},
    {"key", "TKEY", "", false},         {"bpm", "TBPM", "", false},
    {"grouping", "TIT1", "", true},     {"subtitle", "TIT3", "", true},
    {"catalog", "TXXX", "CATALOGNUMBER", false}, {"barcode", "TXXX", "BARCODE", false},
}};

namespace {

using json::Value;
using lib::fail;
using lib::Result;

constexpr size_t kMaxRaw = 512;
constexpr size_t kMaxCustom = 512;
constexpr size_t kMaxWarnings = 128;
constexpr size_t kMaxListed = 64;
constexpr size_t kMaxValueChars = 4096;
constexpr size_t kMaxCustomValueChars = 1024;

std::string_view identifier(const FieldRow& row) { return row.description.empty() ? row.frame : row.description; }

// The first n characters of valid UTF-8 text.
std::string cut_chars(const std::string& text, size_t n) {
  size_t i = 0;
  for (size_t count = 0; i < text.size() && count < n; ++count) {
    const auto b = static_cast<unsigned char>(text[i]);
    i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  }
  return text.substr(0, i);
}

Value string_array(const std::vector<std::string>& texts) {
  Value out = Value::array();
  for (const auto& t : texts) out.push_back(t);
  return out;
}

// Keeps the first 64 entries, each cut to 4096 characters.
Value shortened(const Value& values) {
  Value out = Value::array();
  for (size_t i = 0; i < values.size() && i < kMaxListed; ++i) {
    out.push_back(cut_chars(values[i].get_ref<const std::string&>(), kMaxValueChars));
  }
  return out;
}

Result<std::string> field_text(const lib::Id3Tag& tag, const lib::Id3Frame& frame) {
  if (frame.id == "COMM") {
    const std::string* comment = tag.field("comment");
    if (comment == nullptr) return fail("Unavailable comment");
    return *comment;
  }
  if (frame.id == "TXXX") {
    auto user = read_user_text(frame);
    if (!user) return user.failure();
    return std::move(user->value);
  }
  const lib::Bytes body = frame.body();
  if (body.empty()) return fail("Empty text");
  auto values = compat::split_text_values(body.subspan(1), body[0]);
  if (!values) return values.failure();
  std::string joined;
  for (size_t i = 0; i < values->size(); ++i) {
    if (i > 0) joined.push_back('\0');
    joined += (*values)[i];
  }
  return joined;
}

struct View {
  Value fields = Value::object();
  Value multiple = Value::object();
  Value artwork = Value::array();
  Value raw = Value::array();
  Value custom = Value::array();
  std::vector<std::string> warnings;
};

void field_pass(const lib::Id3Tag& tag, View& view) {
  for (const FieldRow& row : kFieldTable) {
    std::vector<std::string> values;
    const std::string id(identifier(row));
    for (const auto& frame : tag.frames) {
      if (!frame_matches_field(row, frame)) continue;
      if (frame.flagged()) {
        view.warnings.push_back(id + ": flags prevent editing");
        continue;
      }
      auto text = field_text(tag, frame);
      if (!text) {
        view.warnings.push_back(id + ": " + text.error() + "; preserved");
        continue;
      }
      if (row.name == "comment") {
        if (values.empty()) values.push_back(std::move(*text));
        continue;
      }
      for (auto& piece : split_nul(*text)) values.push_back(std::move(piece));
    }
    const std::string name(row.name);
    view.fields[name] = values.empty() ? std::string() : values.front();
    if (values.size() >= 2) {
      view.warnings.push_back(name + ": " + std::to_string(values.size()) +
                              " values; changing this field replaces them");
    }
    view.multiple[name] = string_array(values);
  }
}

Value placeholder(size_t index) {
  Value record = Value::object();
  record["sourceIndex"] = index;
  record["readOnly"] = true;
  record["mime"] = "";
  record["type"] = 0;
  record["description"] = "Unsupported picture frame";
  record["data"] = "";
  return record;
}

Result<Value> picture(const lib::Id3Frame& frame, size_t index) {
  if (frame.flagged()) return fail("Flagged picture preserved without preview");
  const lib::Bytes body = frame.body();
  if (body.empty()) return fail("Empty picture");
  const uint8_t encoding = body[0];
  auto mime = read_terminated_text(body.subspan(1), 0);
  if (!mime) return mime.failure();
  const std::string mime_text(mime->text.begin(), mime->text.end());
  if (!native::utf8_valid(mime_text)) return fail("Invalid picture MIME");
  if (mime->remaining.empty()) return fail("Missing picture type");
  const uint8_t type = mime->remaining[0];
  auto description = read_terminated_text(mime->remaining.subspan(1), encoding);
  if (!description) return description.failure();
  auto description_text = lib::decode_id3_value(description->text, encoding);
  if (!description_text) return description_text.failure();
  return media::picture_record(mime_text, type, *description_text, description->remaining, index);
}

bool equals_ascii_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void add_custom(const lib::Id3Tag& tag, const lib::Id3Frame& frame, View& view) {
  auto user = read_user_text(frame);
  if (!user) return;
  const std::vector<std::string> pieces = split_nul(user->value);
  const Value values = string_array(pieces);
  const bool read_only = (tag.version == 3 && pieces.size() >= 2) ||
                         equals_ascii_ignoring_case(user->description, "BARCODE") ||
                         equals_ascii_ignoring_case(user->description, "CATALOGNUMBER") ||
                         !media::check_custom_name(user->description) || !media::parse_values(values);
  Value record = Value::object();
  record["key"] = std::move(user->description);
  record["value"] = cut_chars(user->value, kMaxCustomValueChars);
  record["values"] = shortened(values);
  record["readOnly"] = read_only;
  view.custom.push_back(std::move(record));
}

void frame_pass(const lib::Id3Tag& tag, View& view) {
  for (size_t i = 0; i < tag.frames.size(); ++i) {
    const auto& frame = tag.frames[i];
    if (view.raw.size() < kMaxRaw) {
      Value record = Value::object();
      record["key"] = frame.id;
      record["bytes"] = frame.body().size();
      record["flags"] = Value::array({frame.flags[0], frame.flags[1]});
      view.raw.push_back(std::move(record));
    }
    if (frame.id == "APIC") {
      auto record = picture(frame, i);
      if (record) {
        view.artwork.push_back(std::move(*record));
      } else {
        view.warnings.push_back(record.error());
        view.artwork.push_back(placeholder(i));
      }
    } else if (frame.id == "TXXX" && !frame.flagged() && view.custom.size() < kMaxCustom) {
      add_custom(tag, frame, view);
    }
  }
}

void inspection_warnings(const Value& chapter_inspection, const Value& lyric_inspection, View& view) {
  if (chapters::member(chapter_inspection, "writable") != true) {
    const Value& reason = chapters::member(chapter_inspection, "reason");
    const bool named = reason.is_string() && !reason.get_ref<const std::string&>().empty();
    view.warnings.push_back("Chapters protected: " +
                            (named ? reason.get<std::string>() : std::string("record limit")));
  }
  if (chapters::member(lyric_inspection, "limited") == true) {
    view.warnings.push_back("Lyrics inspection limited to 64 records; lyrics editing disabled");
  }
  for (const Value& record : chapters::member(lyric_inspection, "records")) {
    const Value& reason = chapters::member(record, "reason");
    if (reason.is_string()) view.warnings.push_back("Lyrics: " + reason.get<std::string>() + "; preserved");
  }
}

bool custom_writable(const lib::Id3Tag& tag) {
  for (const auto& frame : tag.frames) {
    if (frame.id == "TXXX" && (frame.flagged() || !read_user_text(frame))) return false;
  }
  return true;
}

}  // namespace

bool frame_matches_field(const FieldRow& row, const lib::Id3Frame& frame) {
  if (!row.description.empty()) {
    if (frame.id != "TXXX") return false;
    auto user = read_user_text(frame);
    return user && user->description == row.description;
  }
  return frame.id == row.frame || (row.name == "year" && frame.id == "TYER");
}

bool is_multi_writable(const FieldRow& row, const lib::Id3Tag& tag, const json::Value& multiple) {
  if (tag.version != 4 || !media::parse_values(multiple[std::string(row.name)])) return false;
  for (const auto& frame : tag.frames) {
    if (frame.flagged() && frame_matches_field(row, frame)) return false;
  }
  return true;
}

json::Value inspect(const lib::Id3Tag& tag) {
  View view;
  field_pass(tag, view);
  frame_pass(tag, view);

  Value multi_writable = Value::array();
  for (const FieldRow& row : kFieldTable) {
    if (row.multi_value_candidate && is_multi_writable(row, tag, view.multiple)) multi_writable.push_back(row.name);
  }
  for (auto& [name, values] : view.multiple.items()) values = shortened(values);

  const Value chapter_inspection = chapters::collect_records(tag);
  const Value lyric_inspection = lyrics::inspect_records(tag);
  inspection_warnings(chapter_inspection, lyric_inspection, view);
  if (view.warnings.size() > kMaxWarnings) view.warnings.resize(kMaxWarnings);

  Value names = Value::array();
  for (const FieldRow& row : kFieldTable) names.push_back(row.name);
  const auto copied = [](const Value& inspection, const char* name) { return chapters::member(inspection, name); };

  Value out = Value::object();
  out["chaptersVersion"] = tag.version;
  out["chapters"] = copied(chapter_inspection, "records");
  out["chaptersWritable"] = copied(chapter_inspection, "writable");
  out["chaptersLimited"] = copied(chapter_inspection, "limited");
  out["chapterRecordCount"] = copied(chapter_inspection, "recordCount");
  out["chapterWarning"] = copied(chapter_inspection, "reason");
  out["lyricsVersion"] = tag.version;
  out["lyrics"] = copied(lyric_inspection, "records");
  out["lyricsWritable"] = copied(lyric_inspection, "writable");
  out["lyricsLimited"] = copied(lyric_inspection, "limited");
  out["lyricsRecordCount"] = copied(lyric_inspection, "recordCount");
  out["customNameStyle"] = "id3";
  out["reservedCustomNames"] = Value::array({"CATALOGNUMBER", "BARCODE"});
  out["multiWritableFields"] = std::move(multi_writable);
  out["customWritable"] = custom_writable(tag);
  out["customMultiple"] = tag.version == 4;
  out["ok"] = true;
  out["audioOffset"] = tag.tag_size;
  out["fields"] = std::move(view.fields);
  out["artwork"] = std::move(view.artwork);
  out["multiple"] = std::move(view.multiple);
  out["raw"] = std::move(view.raw);
  out["custom"] = std::move(view.custom);
  out["warnings"] = string_array(view.warnings);
  out["writableFields"] = std::move(names);
  return out;
}

}  // namespace kolo::rich
