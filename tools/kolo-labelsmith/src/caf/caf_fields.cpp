#include "caf/caf_fields.h"

#include "media/text.h"
#include "native/utf8.h"
#include "text/unicode_text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace kolo::caf {
namespace {

using media::fail;

constexpr std::string_view kTitle[] = {"title"};
constexpr std::string_view kArtist[] = {"artist"};
constexpr std::string_view kAlbum[] = {"album"};
constexpr std::string_view kYear[] = {"year", "date"};
constexpr std::string_view kTrack[] = {"track number", "track", "tracknumber"};
constexpr std::string_view kGenre[] = {"genre"};
constexpr std::string_view kComment[] = {"comments", "comment"};
constexpr std::string_view kAlbumArtist[] = {"ALBUMARTIST"};
constexpr std::string_view kComposer[] = {"composer"};
constexpr std::string_view kConductor[] = {"CONDUCTOR"};
constexpr std::string_view kLyricist[] = {"lyricist"};
constexpr std::string_view kPublisher[] = {"PUBLISHER"};
constexpr std::string_view kCopyright[] = {"copyright"};
constexpr std::string_view kLanguage[] = {"LANGUAGE"};
constexpr std::string_view kDisc[] = {"DISCNUMBER"};
constexpr std::string_view kIsrc[] = {"ISRC"};
constexpr std::string_view kKey[] = {"key signature"};
constexpr std::string_view kBpm[] = {"tempo"};
constexpr std::string_view kGrouping[] = {"GROUPING"};
constexpr std::string_view kSubtitle[] = {"SUBTITLE"};
constexpr std::string_view kCatalog[] = {"CATALOGNUMBER"};
constexpr std::string_view kBarcode[] = {"BARCODE"};

const std::array<CafField, 22> kFields{{
    {"title", "title", kTitle, true},
    {"artist", "artist", kArtist, true},
    {"album", "album", kAlbum, true},
    {"year", "year", kYear, false},
    {"track", "track number", kTrack, false},
    {"genre", "genre", kGenre, true},
    {"comment", "comments", kComment, false},
    {"albumArtist", "ALBUMARTIST", kAlbumArtist, true},
    {"composer", "composer", kComposer, true},
    {"conductor", "CONDUCTOR", kConductor, true},
    {"lyricist", "lyricist", kLyricist, true},
    {"publisher", "PUBLISHER", kPublisher, true},
    {"copyright", "copyright", kCopyright, false},
    {"language", "LANGUAGE", kLanguage, true},
    {"disc", "DISCNUMBER", kDisc, false},
    {"isrc", "ISRC", kIsrc, false},
    {"key", "key signature", kKey, false},
    {"bpm", "tempo", kBpm, false},
    {"grouping", "GROUPING", kGrouping, true},
    {"subtitle", "SUBTITLE", kSubtitle, true},
    {"catalog", "CATALOGNUMBER", kCatalog, false},
    {"barcode", "BARCODE", kBarcode, false},
}};

const std::vector<std::string_view>& reserved_list() {
  static const std::vector<std::string_view> list = [] {
    std::vector<std::string_view> out;
    for (const auto& f : kFields) out.insert(out.end(), f.recognised.begin(), f.recognised.end());
    return out;
  }();
  return list;
}

bool is_reserved(std::string_view name) {
  const auto& list = reserved_list();
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool has_upper(std::string_view name) {
  for (char32_t c : text::to_chars(name)) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 0xC0 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE)) return true;
  }
  return false;
}

Json values_json(const std::vector<std::string>& values, size_t count) {
  Json out = Json::array();
  for (size_t i = 0; i < values.size() && i < count; ++i) out.push_back(values[i]);
  return out;
}

}  // namespace

std::span<const CafField> fields() { return kFields; }

const CafField* find_field(std::string_view name) {
  for (const auto& f : kFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::span<const std::string_view> field_keys(std::string_view field) {
  const CafField* f = find_field(field);
  return f ? f->recognised : std::span<const std::string_view>{};
}

std::span<const std::string_view> reserved_custom_names() { return reserved_list(); }

std::vector<const CafEntry*> matching_entries(const std::vector<CafEntry>& entries, const CafField& field) {
  std::vector<const CafEntry*> out;
  for (const auto& entry : entries) {
    if (!native::utf8_valid(entry.key)) continue;
    if (std::find(field.recognised.begin(), field.recognised.end(), entry.key) != field.recognised.end()) {
      out.push_back(&entry);
    }
  }
  return out;
}

std::vector<std::string> split_values(std::string_view text, bool multi) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  if (!multi) return {std::string(text)};
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

Result<std::vector<std::string>> current_values(const CafChunks& file, const CafField& field) {
  const auto entries = matching_entries(file.info.entries, field);
  if (entries.size() >= 2) return fail("Conflicting CAF aliases are read only");
  if ((field.name == "key" || field.name == "bpm") && file.has_midi) return fail("MIDI overrides CAF key/tempo text");
  if (entries.empty()) return std::vector<std::string>{};
  auto text = decode_utf8(entries[0]->value);
  if (!text) return text.failure();
  auto values = split_values(*text, field.multi);
  if (auto s = media::parse_values(Json(values)); !s) return s.failure();
  return values;
}

Status check_custom_name(std::string_view name) {
  if (auto s = media::check_custom_name(name); !s) return s;
  const bool date_like = name.size() >= 5 && name.substr(name.size() - 5) == " date";
  if (name.starts_with(".") || date_like || !has_upper(name) || is_reserved(name)) {
    return fail("CAF custom names need an uppercase character; reserved/private/date names are protected");
  }
  return {};
}

Json report(const CafChunks& file) {
  Json field_values = Json::object(), multiple = Json::object(), writable = Json::array(),
       multi_writable = Json::array(), field_warnings = Json::array();
  for (const auto& f : kFields) {
    const std::string name(f.name);
    const auto entries = matching_entries(file.info.entries, f);
    std::string text;
    if (!entries.empty() && native::utf8_valid(entries[0]->value)) text = entries[0]->value;
    const auto values = split_values(text, f.multi);
    field_values[name] = values.empty() ? std::string() : media::cut_chars(values[0], 65536);
    multiple[name] = values_json(values, 64);
    if (file.read_only || !current_values(file, f)) {
      field_warnings.push_back(name + ": native CAF values are read only");
    } else {
      writable.push_back(name);
      if (f.multi) multi_writable.push_back(name);
    }
    if (values.size() >= 2) {
      field_warnings.push_back(name + ": comma-separated values; use Values to keep every entry");
    }
  }
  Json raw = Json::array(), custom = Json::array();
  for (size_t i = 0; i < file.info.entries.size() && i < 512; ++i) {
    const auto& entry = file.info.entries[i];
    const bool key_valid = native::utf8_valid(entry.key);
    const std::string key = key_valid ? entry.key : "[invalid key]";
    const std::string value = native::utf8_valid(entry.value) ? entry.value : "[invalid UTF-8]";
    const bool is_private = key.starts_with(".");
    const bool read_only = file.read_only || !check_custom_name(key);
    Json record = Json::object();
    record["key"] = key;
    record["value"] = is_private ? std::string("[private CAF value retained]") : media::cut_chars(value, 1024);
    record["size"] = entry.value.size();
    record["readOnly"] = read_only;
    raw.push_back(std::move(record));
    if (is_private || is_reserved(key)) continue;
    const auto pieces = split_values(value, true);
    Json item = Json::object();
    item["key"] = key;
    item["value"] = media::cut_chars(value, 1024);
    item["values"] = values_json(pieces, 64);
    item["readOnly"] = read_only || !media::parse_values(Json(pieces));
    custom.push_back(std::move(item));
  }
  Json warnings = Json::array();
  for (const auto& w : file.warnings) warnings.push_back(w);
  for (auto& w : field_warnings) warnings.push_back(std::move(w));
  Json reserved = Json::array();
  for (auto name : reserved_list()) reserved.push_back(name);

  Json out = Json::object();
  out["ok"] = true;
  out["format"] = "Caf";
  out["tagType"] = "CafInfo";
  out["fields"] = std::move(field_values);
  out["multiple"] = std::move(multiple);
  out["writableFields"] = std::move(writable);
  out["multiWritableFields"] = std::move(multi_writable);
  out["customNameStyle"] = "caf";
  out["reservedCustomNames"] = std::move(reserved);
  out["custom"] = std::move(custom);
  out["customWritable"] = !file.read_only;
  out["customMultiple"] = true;
  out["artwork"] = Json::array();
  out["artworkWritable"] = false;
  out["artworkWarning"] = "CAF has no standard embedded-picture field. Other chunks remain preserved.";
  out["raw"] = std::move(raw);
  out["warnings"] = std::move(warnings);
  out["sourceReadOnly"] = file.read_only;
  out["valueSeparator"] = ",";
  return out;
}

}  // namespace kolo::caf
