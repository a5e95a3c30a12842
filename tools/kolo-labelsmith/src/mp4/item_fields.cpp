#include "mp4/item_fields.h"

#include "media/text.h"
#include "text/unicode_text.h"
#include "media/value_rules.h"

#include <algorithm>

namespace kolo::ilst {
namespace {

using media::fail;
using Json = json::Value;

constexpr std::array<std::string_view, 39> kKnownCodes = {
    "\xA9" "alb", "tvsh", "\xA9" "grp", "\xA9" "nam", "soal", "soaa", "sonm", "soar", "sosn",
    "soco", "aART", "\xA9" "ART", "\xA9" "wrt", "\xA9" "dir", "disk", "trkn", "rate", "rtng",
    "\xA9" "day", "\xA9" "wrk", "\xA9" "mvn", "\xA9" "mvi", "\xA9" "mvc", "cpil", "pcst",
    "\xA9" "enc", "\xA9" "too", "\xA9" "gen", "tmpo", "cprt", "ldes", "catg", "purl", "egid",
    "keyw", "\xA9" "cmt", "desc", "\xA9" "lyr", "xid "};

constexpr std::array<std::string_view, 40> kKnownFreeform = {
    "DISCSUBTITLE", "SUBTITLE", "ALBUMARTISTS", "ARTISTS", "CONDUCTOR", "ENGINEER", "LYRICIST",
    "DJMIXER", "MIXER", "PRODUCER", "LABEL", "REMIXER", "RELEASEDATE", "ORIGINALDATE", "ISRC",
    "BARCODE", "Acoustid Id", "Acoustid Fingerprint", "CATALOGNUMBER",
    "MusicBrainz Album Release Country", "MusicBrainz Track Id", "MusicBrainz Release Track Id",
    "MusicBrainz Album Id", "MusicBrainz Release Group Id", "MusicBrainz Artist Id",
    "MusicBrainz Album Artist Id", "MusicBrainz Work Id", "MusicBrainz Album Type", "MEDIA",
    "replaygain_album_gain", "replaygain_album_peak", "replaygain_track_gain",
    "replaygain_track_peak", "initialkey", "COLOR", "MOOD", "BPM", "LICENSE", "LANGUAGE", "SCRIPT"};

std::string code_text(std::string_view code) {
  return ident_text(Code{static_cast<uint8_t>(code[0]), static_cast<uint8_t>(code[1]),
                         static_cast<uint8_t>(code[2]), static_cast<uint8_t>(code[3])});
}

const Mp4Item* first_item(const ItemList& items, const Mp4Ident& ident) {
  for (const auto& item : items) {
    if (item.ident == ident) return &item;
  }
  return nullptr;
}

const std::string* value_text(const Mp4Value& value) {
  if (const auto* u = std::get_if<Utf8>(&value)) return &u->text;
  if (const auto* u = std::get_if<Utf16>(&value)) return &u->text;
  return nullptr;
}

std::vector<std::string> all_texts(const Mp4Item& item) {
  std::vector<std::string> out;
  for (const auto& v : item.values) {
    if (const auto* t = value_text(v)) out.push_back(*t);
  }
  return out;
}

// The field's generic values: every item of its identifier, joined.
std::vector<std::string> field_values(const ItemList& items, const Mp4FieldRow& row) {
  std::vector<std::string> out;
  auto ident = field_ident(row);
  if (!ident) return out;
  for (const auto& item : items) {
    if (item.ident != *ident) continue;
    if (row.field == "track" || row.field == "disc" || row.field == "bpm") {
      std::string text = number_text(item);
      if (!text.empty()) out.push_back(text);
    } else {
      for (auto& t : all_texts(item)) out.push_back(std::move(t));
    }
  }
  return out;
}

Json text_array(const std::vector<std::string>& texts, size_t chars) {
  Json out = Json::array();
  for (size_t i = 0; i < texts.size() && i < 64; ++i) out.push_back(media::cut_chars(texts[i], chars));
  return out;
}

}  // namespace

const std::array<Mp4FieldRow, 22> kMp4Fields = {{
    {"title", "\xA9" "nam", true},
    {"artist", "\xA9" "ART", true},
    {"album", "\xA9" "alb", true},
    {"year", "\xA9" "day", false},
    {"track", "trkn", false},
    {"genre", "\xA9" "gen", true},
    {"comment", "\xA9" "cmt", false},
    {"albumArtist", "aART", true},
    {"composer", "\xA9" "wrt", true},
    {"conductor", "CONDUCTOR", true},
    {"lyricist", "LYRICIST", true},
    {"publisher", "", true},
    {"copyright", "cprt", false},
    {"language", "LANGUAGE", true},
    {"disc", "disk", false},
    {"isrc", "ISRC", false},
    {"key", "initialkey", false},
    {"bpm", "tmpo", false},
    {"grouping", "\xA9" "grp", true},
    {"subtitle", "SUBTITLE", true},
    {"catalog", "CATALOGNUMBER", false},
    {"barcode", "BARCODE", false},
}};

std::optional<Mp4Ident> field_ident(const Mp4FieldRow& row) {
  if (row.item.empty()) return std::nullopt;
  // Four bytes (the © sign is the single byte 0xA9) are a code; longer names are freeform.
  if (row.item.size() == 4) {
    return Mp4Ident(Code{static_cast<uint8_t>(row.item[0]), static_cast<uint8_t>(row.item[1]),
                         static_cast<uint8_t>(row.item[2]), static_cast<uint8_t>(row.item[3])});
  }
  return Mp4Ident(Freeform{std::string(kItunesMean), std::string(row.item)});
}

const Mp4FieldRow* find_mp4_field(std::string_view field) {
  for (const auto& row : kMp4Fields) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

bool is_known_ident(const Mp4Ident& ident) {
  const std::string text = ident_text(ident);
  for (auto c : kKnownCodes) {
    if (media::ascii_iequal(code_text(c), text)) return true;
  }
  for (auto name : kKnownFreeform) {
    if (media::ascii_iequal("----:" + std::string(kItunesMean) + ":" + std::string(name), text)) return true;
  }
  return false;
}

Result<std::vector<std::string>> atom_texts(const Mp4Item& item) {
  Json values = Json::array();
  for (const auto& v : item.values) {
    const auto* text = value_text(v);
    if (!text) return fail("Atom contains non-text data; it is read only");
    values.push_back(*text);
  }
  return media::parse_values(values);
}

bool field_editable(const ItemList& items, const Mp4FieldRow& row) {
  auto ident = field_ident(row);
  if (!ident) return false;
  const Mp4Item* item = first_item(items, *ident);
  if (!item) return true;
  if (row.field == "track" || row.field == "disc") {
    if (item->values.size() != 1) return false;
    const auto* other = std::get_if<Other>(&item->values[0]);
    if (!other) return false;
    return other->data.size() == 8 || (row.field == "disc" && other->data.size() == 6);
  }
  if (row.field == "bpm") {
    return item->values.size() == 1 && (std::holds_alternative<Signed>(item->values[0]) ||
                                        std::holds_alternative<Unsigned>(item->values[0]));
  }
  return atom_texts(*item).ok();
}

Result<Mp4Ident> parse_custom_ident(std::string_view name) {
  if (auto r = media::check_custom_name(name); !r) return r.failure();
  constexpr const char* kEdges = "MP4 namespace/name must be nonempty and have no edge spaces";
  std::string mean, local;
  if (name.starts_with("----:")) {
    const std::string_view rest = name.substr(5);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return fail("Use ----:namespace:name for MP4 freeform tags");
    mean = rest.substr(0, colon);
    local = rest.substr(colon + 1);
    if (mean.empty() || local.empty()) return fail(kEdges);
  } else {
    if (name.find(':') != std::string_view::npos) return fail("Use a plain name or ----:namespace:name");
    mean = kItunesMean;
    local = name;
  }
  if (text::trim_white_space(mean).size() != mean.size() ||
      text::trim_white_space(local).size() != local.size()) {
    return fail(kEdges);
  }
  Mp4Ident ident = Freeform{mean, local};
  if (is_known_ident(ident)) return fail("Reserved MP4 name; use its dedicated field");
  return ident;
}

std::string mime_text(const Picture& p) {
  switch (p.mime) {
    case MimeKind::Png: return "image/png";
    case MimeKind::Jpeg: return "image/jpeg";
    case MimeKind::Tiff: return "image/tiff";
    case MimeKind::Bmp: return "image/bmp";
    case MimeKind::Gif: return "image/gif";
    case MimeKind::Other: return p.other_mime;
    case MimeKind::None: return "";
  }
  return "";
}

std::string type_name(const Mp4Value& value) {
  struct Named {
    uint32_t code;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {0, "Reserved"}, {1, "Utf8"}, {2, "Utf16"}, {3, "SJis"}, {4, "Utf8Sort"}, {5, "Utf16Sort"},
      {12, "Gif"}, {13, "Jpeg"}, {14, "Png"}, {21, "BeSignedInteger"}, {22, "BeUnsignedInteger"},
      {23, "BeFloat32"}, {24, "BeFloat64"}, {27, "Bmp"}, {28, "QuicktimeMetadata"},
      {65, "Signed8BitInteger"}, {66, "Be16BitSignedInteger"}, {67, "Be32BitSignedInteger"},
      {70, "BePointF32"}, {71, "BeDimensionsF32"}, {72, "BeRectF32"},
      {74, "Be64BitSignedInteger"}, {75, "Unsigned8BitInteger"}, {76, "Be16BitUnsignedInteger"},
      {77, "Be32BitUnsignedInteger"}, {78, "Be64BitUnsignedInteger"}, {79, "AffineTransformF64"}};
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Utf8>) return "Utf8";
        else if constexpr (std::is_same_v<T, Utf16>) return "Utf16";
        else if constexpr (std::is_same_v<T, Signed> || std::is_same_v<T, Boolean>) return "BeSignedInteger";
        else if constexpr (std::is_same_v<T, Unsigned>) return "BeUnsignedInteger";
        else if constexpr (std::is_same_v<T, Picture>) {
          switch (v.mime) {
            case MimeKind::Png: return "Png";
            case MimeKind::Jpeg: return "Jpeg";
            case MimeKind::Bmp: return "Bmp";
            case MimeKind::Gif: return "Gif";
            default: return "Reserved";
          }
        } else {
          for (const auto& n : kNames) {
            if (n.code == v.code) return n.name;
          }
          return "Other(" + std::to_string(v.code) + ")";
        }
      },
      value);
}

std::string number_text(const Mp4Item& item) {
  if (item.values.empty()) return "";
  const auto& v = item.values[0];
  if (const auto* s = std::get_if<Signed>(&v)) return std::to_string(s->value);
  if (const auto* u = std::get_if<Unsigned>(&v)) return std::to_string(u->value);
  const auto* other = std::get_if<Other>(&v);
  if (!other || other->data.size() < 6) return "";
  const auto& d = other->data;
  const unsigned number = (d[2] << 8) | d[3];
  const unsigned total = (d[4] << 8) | d[5];
  if (number == 0 && total == 0) return "";
  return std::to_string(number) + (total ? "/" + std::to_string(total) : "");
}

Result<json::Value> report(const ItemList& items) {
  if (auto r = check_bounds(items); !r) return r.failure();
  Json fields = Json::object(), multiple = Json::object();
  Json writable = Json::array(), multi_writable = Json::array(), warnings = Json::array();
  for (const auto& row : kMp4Fields) {
    const auto values = field_values(items, row);
    fields[std::string(row.field)] = values.empty() ? std::string() : values.front();
    // The generic form splits a track or disc into number and total.
    std::vector<std::string> listed = values;
    if (row.field == "track" || row.field == "disc") {
      for (auto& v : listed) v = v.substr(0, v.find('/'));
    }
    multiple[std::string(row.field)] = text_array(listed, 4096);
    const bool editable = field_editable(items, row);
    if (editable) writable.push_back(std::string(row.field));
    if (!row.item.empty() && !editable) {
      warnings.push_back(std::string(row.field) + ": unsupported/over-limit native data; read only");
    }
    if (multiple[std::string(row.field)].size() >= 2) {
      warnings.push_back(std::string(row.field) + ": multiple values; use Values to retain every entry");
    }
  }
  for (const auto& row : kMp4Fields) {
    if (row.multi && field_editable(items, row)) multi_writable.push_back(std::string(row.field));
  }

  Json raw = Json::array(), custom = Json::array();
  for (size_t i = 0; i < items.size() && i < 512; ++i) {
    const auto& item = items[i];
    const auto texts = all_texts(item);
    const bool read_only = !atom_texts(item).ok();
    Json types = Json::array();
    for (size_t k = 0; k < item.values.size() && k < 64; ++k) types.push_back(type_name(item.values[k]));
    Json entry = Json::object();
    entry["key"] = ident_text(item.ident);
    entry["values"] = text_array(texts, 1024);
    entry["value"] = texts.empty() ? std::string() : media::cut_chars(texts.front(), 1024);
    entry["dataTypes"] = std::move(types);
    entry["nativeValueCount"] = item.values.size();
    entry["readOnly"] = read_only;
    raw.push_back(std::move(entry));
    if (is_known_ident(item.ident)) continue;
    const auto* f = std::get_if<Freeform>(&item.ident);
    const std::string key = f && f->mean == kItunesMean && f->name.find(':') == std::string::npos
                                ? f->name
                                : ident_text(item.ident);
    Json c = Json::object();
    c["key"] = key;
    c["nativeKey"] = ident_text(item.ident);
    c["value"] = texts.empty() ? std::string() : media::cut_chars(texts.front(), 1024);
    c["values"] = text_array(texts, 4096);
    c["readOnly"] = !parse_custom_ident(key).ok() || read_only;
    custom.push_back(std::move(c));
  }

  Json artwork = Json::array();
  for (const auto& item : items) {
    if (!is_code(item.ident, "covr")) continue;
    for (const auto& v : item.values) {
      const auto* p = std::get_if<Picture>(&v);
      if (!p) continue;
      if (artwork.size() == 64) return fail("Embedded artwork exceeds 64 pictures");
      artwork.push_back(media::picture_record(mime_text(*p), 0, "", p->data, artwork.size()));
    }
    break;
  }

  Json reserved = Json::array();
  for (auto name : kKnownFreeform) {
    reserved.push_back("----:" + std::string(kItunesMean) + ":" + std::string(name));
    reserved.push_back(std::string(name));
  }

  Json out = Json::object();
  out["ok"] = true;
  out["format"] = "Mp4";
  out["tagType"] = "Mp4Ilst";
  out["fields"] = std::move(fields);
  out["multiple"] = std::move(multiple);
  out["writableFields"] = std::move(writable);
  out["multiWritableFields"] = std::move(multi_writable);
  out["customNameStyle"] = "mp4";
  out["customNameHint"] = "Name or ----:namespace:name (case sensitive)";
  out["reservedCustomNames"] = std::move(reserved);
  out["custom"] = std::move(custom);
  out["customWritable"] = true;
  out["customMultiple"] = true;
  out["artwork"] = std::move(artwork);
  out["artworkWritable"] = true;
  out["raw"] = std::move(raw);
  out["warnings"] = std::move(warnings);
  return out;
}

}  // namespace kolo::ilst
