#include "ape/ape_item.h"

#include "media/text.h"
#include "native/utf8.h"

#include <unordered_set>

namespace kolo::ape {
namespace {

constexpr std::array<FieldKey, 22> kFieldKeys{{
    {"title", "Title", true},          {"artist", "Artist", true},
    {"album", "Album", true},          {"year", "Year", false},
    {"track", "Track", false},         {"genre", "Genre", true},
    {"comment", "Comment", false},     {"albumArtist", "Album Artist", true},
    {"composer", "Composer", true},    {"conductor", "Conductor", true},
    {"lyricist", "Lyricist", true},    {"publisher", "Publisher", true},
    {"copyright", "Copyright", false}, {"language", "language", true},
    {"disc", "Disc", false},           {"isrc", "ISRC", false},
    {"key", "INITIALKEY", false},      {"bpm", "BPM", false},
    {"grouping", "Grouping", true},    {"subtitle", "Subtitle", true},
    {"catalog", "CatalogNumber", false}, {"barcode", "Barcode", false},
}};

constexpr std::array<std::string_view, 21> kPictureKeys{
    "Cover Art (Other)",         "Cover Art (Png Icon)",         "Cover Art (Icon)",
    "Cover Art (Front)",         "Cover Art (Back)",             "Cover Art (Leaflet)",
    "Cover Art (Media)",         "Cover Art (Lead Artist)",      "Cover Art (Artist)",
    "Cover Art (Conductor)",     "Cover Art (Band)",             "Cover Art (Composer)",
    "Cover Art (Lyricist)",      "Cover Art (Recording Location)", "Cover Art (During Recording)",
    "Cover Art (During Performance)", "Cover Art (Video Capture)", "Cover Art (Fish)",
    "Cover Art (Illustration)",  "Cover Art (Band Logotype)",    "Cover Art (Publisher Logotype)",
};

constexpr std::array<std::string_view, 65> kKnownKeys{
    "Album", "DiscSubtitle", "Grouping", "Title", "Subtitle", "ALBUMSORT", "ALBUMARTISTSORT",
    "TITLESORT", "ARTISTSORT", "Album Artist", "ALBUMARTISTS", "Artist", "Artists", "Arranger",
    "Writer", "Composer", "Conductor", "Director", "Engineer", "Lyricist", "DjMixer", "Mixer",
    "Performer", "Producer", "Label", "MixArtist", "Disc", "Track", "Year", "RELEASEDATE",
    "ORIGINALYEAR", "ISRC", "Barcode", "ACOUSTID_ID", "ACOUSTID_FINGERPRINT", "CatalogNumber",
    "WORKTITLE", "MOVEMENTNAME", "MOVEMENT", "MOVEMENTTOTAL", "RELEASECOUNTRY",
    "MUSICBRAINZ_TRACKID", "MUSICBRAINZ_RELEASETRACKID", "MUSICBRAINZ_ALBUMID",
    "MUSICBRAINZ_RELEASEGROUPID", "MUSICBRAINZ_ARTISTID", "MUSICBRAINZ_ALBUMARTISTID",
    "MUSICBRAINZ_WORKID", "MUSICBRAINZ_ALBUMTYPE", "Compilation", "Media", "EncodedBy",
    "REPLAYGAIN_ALBUM_GAIN", "REPLAYGAIN_ALBUM_PEAK", "REPLAYGAIN_TRACK_GAIN",
    "REPLAYGAIN_TRACK_PEAK", "Genre", "Color", "Mood", "Copyright", "Comment", "language", "Script",
    "Lyrics", "UnsyncedLyrics",
};

constexpr std::array<std::string_view, 4> kForbiddenKeys{"ID3", "TAG", "OGGS", "MP+"};

// Lowered reserved keys, so a lookup costs one hash whatever the item count.
const std::unordered_set<std::string>& reserved_set() {
  static const std::unordered_set<std::string> set = [] {
    std::unordered_set<std::string> s;
    for (auto k : kKnownKeys) s.insert(media::ascii_lower(k));
    for (const auto& f : kFieldKeys) s.insert(media::ascii_lower(f.key));
    for (auto k : kPictureKeys) s.insert(media::ascii_lower(k));
    for (auto k : kForbiddenKeys) s.insert(media::ascii_lower(k));
    return s;
  }();
  return set;
}

const char* image_mime(std::string_view image) {
  auto starts = [&](std::string_view sig) { return image.substr(0, sig.size()) == sig; };
  if (starts(std::string_view("\x89PNG\r\n\x1A\n", 8))) return "image/png";
  if (starts("\xFF\xD8")) return "image/jpeg";
  if (starts("GIF87a") || starts("GIF89a")) return "image/gif";
  if (starts("BM")) return "image/bmp";
  if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) return "image/tiff";
  return nullptr;
}

std::span<const uint8_t> as_bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::span<const FieldKey> field_keys() { return kFieldKeys; }

std::string_view field_key(std::string_view field) {
  for (const auto& f : kFieldKeys) {
    if (f.field == field) return f.key;
  }
  return {};
}

std::span<const std::string_view> picture_keys() { return kPictureKeys; }
std::span<const std::string_view> known_item_keys() { return kKnownKeys; }
std::span<const std::string_view> forbidden_keys() { return kForbiddenKeys; }

bool keys_equal(std::string_view a, std::string_view b) { return media::ascii_iequal(a, b); }

bool is_reserved_key(std::string_view key) {
  return reserved_set().count(media::ascii_lower(key)) != 0;
}

std::optional<uint8_t> picture_type_of(std::string_view key) {
  for (size_t i = 0; i < kPictureKeys.size(); ++i) {
    if (keys_equal(key, kPictureKeys[i])) return static_cast<uint8_t>(i);
  }
  return std::nullopt;
}

std::optional<ApePictureItem> read_picture_item(const ApeItem& item) {
  auto type = picture_type_of(item.key);
  if (!type || item.kind != ValueKind::Binary) return std::nullopt;
  ApePictureItem out{item.key, item.value, *type, {}, item.read_only};
  const std::string_view value = item.value;
  const size_t nul = value.find('\0');
  const char* mime = nullptr;
  if (nul != std::string_view::npos && value.size() - nul - 1 >= 8) mime = image_mime(value.substr(nul + 1));
  if (mime) {
    const std::string_view description = value.substr(0, nul);
    const bool valid = native::utf8_valid(description);
    out.record = media::picture_record(mime, *type, valid ? description : std::string_view{},
                                       as_bytes(value.substr(nul + 1)), 0);
    if (!valid) out.record["readOnly"] = true;
  } else {
    out.record = media::picture_record("", *type, "", as_bytes(value), 0);
  }
  if (item.read_only) out.record["readOnly"] = true;
  return out;
}

Json picture_records(std::span<const ApeItem> items) {
  Json out = Json::array();
  for (const auto& item : items) {
    auto picture = read_picture_item(item);
    if (!picture) continue;
    picture->record["sourceIndex"] = out.size();
    out.push_back(std::move(picture->record));
  }
  return out;
}

std::vector<std::string> split_values(const ApeItem& item) {
  std::vector<std::string> out;
  if (item.kind == ValueKind::Binary) return out;
  size_t start = 0;
  while (true) {
    const size_t nul = item.value.find('\0', start);
    out.push_back(item.value.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  return out;
}

std::vector<std::string> item_values(const ApeItem& item) {
  auto all = split_values(item);
  if (all.size() > 64) all.resize(64);
  for (auto& v : all) v = media::cut_chars(v, 4096);
  return all;
}

namespace {

Json shown_value(const ApeItem& item) {
  if (item.kind != ValueKind::Text) return "[binary/locator]";
  return media::cut_chars(item.value, 1024);
}

}  // namespace

Json custom_records(std::span<const ApeItem> items, bool tag_read_only, size_t max_count) {
  Json out = Json::array();
  for (const auto& item : items) {
    if (out.size() >= max_count) break;
    if (is_reserved_key(item.key)) continue;
    bool writable = !tag_read_only && item.kind == ValueKind::Text && !item.read_only &&
                    media::check_custom_name(item.key).ok();
    if (writable) {
      Json all = split_values(item);
      writable = media::parse_values(all).ok();
    }
    Json record = Json::object();
    record["key"] = item.key;
    record["value"] = shown_value(item);
    record["values"] = item_values(item);
    record["readOnly"] = !writable;
    out.push_back(std::move(record));
  }
  return out;
}

Json raw_records(std::span<const ApeItem> items, size_t max_count) {
  Json out = Json::array();
  for (const auto& item : items) {
    if (out.size() >= max_count) break;
    Json record = Json::object();
    record["key"] = item.key;
    record["value"] = shown_value(item);
    record["readOnly"] = item.read_only;
    out.push_back(std::move(record));
  }
  return out;
}

Status check_item_key(std::string_view key) {
  if (key.size() < 2 || key.size() > 255) return media::fail("item key has an invalid length (< 2 || > 255)");
  for (auto forbidden : kForbiddenKeys) {
    if (keys_equal(key, forbidden)) return media::fail("key '" + std::string(key) + "' is illegal");
  }
  for (unsigned char c : key) {
    if (c < 0x20 || c > 0x7E) return media::fail("item key contains invalid characters");
  }
  return {};
}

Result<ApeItem> create_item(std::string key, ValueKind kind, std::string value) {
  if (auto s = check_item_key(key); !s) return s.failure();
  return ApeItem{std::move(key), kind, std::move(value), false};
}

}  // namespace kolo::ape
