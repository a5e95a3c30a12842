#include "asf/asf_edit.h"

#include "container/byte_io.h"
#include "media/text.h"
#include "stream/staged_rewrite.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kolo::asf {
namespace {

using container::le;
using container::put_le;
using media::fail;

constexpr std::array<FieldRow, 22> kFieldMap{{
    {"title", "Title", true, false},
    {"artist", "Author", true, false},
    {"album", "WM/AlbumTitle", true, false},
    {"year", "WM/Year", false, true},
    {"track", "WM/TrackNumber", false, true},
    {"genre", "WM/Genre", true, false},
    {"comment", "Description", false, false},
    {"albumArtist", "WM/AlbumArtist", true, false},
    {"composer", "WM/Composer", true, false},
    {"conductor", "WM/Conductor", true, false},
    {"lyricist", "WM/Writer", true, false},
    {"publisher", "WM/Publisher", true, false},
    {"copyright", "Copyright", false, false},
    {"language", "WM/Language", true, false},
    {"disc", "WM/PartOfSet", false, true},
    {"isrc", "WM/ISRC", false, false},
    {"key", "WM/InitialKey", false, false},
    {"bpm", "WM/BeatsPerMinute", false, true},
    {"grouping", "WM/ContentGroupDescription", true, false},
    {"subtitle", "WM/SubTitle", true, false},
    {"catalog", "WM/CatalogNo", false, false},
    {"barcode", "WM/Barcode", false, false},
}};

constexpr std::string_view kPicture = "WM/Picture";
constexpr uint64_t kMaxFile = uint64_t{1} << 32;
constexpr size_t kReportCap = 512;
constexpr size_t kMaxPictures = 64;

int priority(AsfStorage s) { return s == AsfStorage::ContentDescription ? 0 : static_cast<int>(s) + 1; }

void sort_by_storage(std::vector<AsfAttribute>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const AsfAttribute& a, const AsfAttribute& b) { return priority(a.storage) < priority(b.storage); });
}

bool scoped(const AsfAttribute& a) { return a.language_index != 0 || a.stream_number != 0; }

// Attributes grouped by lower-cased name, each group in storage-priority
// order, so a report lowers every name once.
using NameGroups = std::unordered_map<std::string, std::vector<const AsfAttribute*>>;

NameGroups group_names(const std::vector<AsfAttribute>& sorted) {
  NameGroups groups;
  for (const auto& a : sorted) groups[lower_name(a.name)].push_back(&a);
  return groups;
}

const std::vector<const AsfAttribute*>& group_of(const NameGroups& groups, std::string_view name) {
  static const std::vector<const AsfAttribute*> none;
  auto it = groups.find(lower_name(name));
  return it == groups.end() ? none : it->second;
}

// The non-empty texts of a group; scoped values left out unless `with_scoped`.
std::vector<std::string> texts_of(const std::vector<const AsfAttribute*>& group, bool with_scoped) {
  std::vector<std::string> out;
  for (const auto* a : group) {
    if (scoped(*a) && !with_scoped) continue;
    auto text = value_text(*a);
    if (text && !text->empty()) out.push_back(std::move(*text));
  }
  return out;
}

// The texts of a name's attributes in storage-priority order, or the refusal
// when one of them is scoped, typed (beyond the numeric allowance) or not text.
Result<std::vector<std::string>> editable_texts(const std::vector<const AsfAttribute*>& group, bool numeric) {
  std::vector<std::string> out;
  const auto refused = fail("Scoped/non-text native ASF values are read only");
  for (const auto* a : group) {
    const uint16_t type = a->value_type;
    const bool typed_ok = type == kText || (numeric && (type == kDword || type == kQword || type == kWord));
    if (scoped(*a) || !typed_ok) return refused;
    auto text = value_text(*a);
    if (!text) return refused;
    if (!text->empty()) out.push_back(std::move(*text));
  }
  return out;
}

Json cut_list(const std::vector<std::string>& texts, size_t count, size_t chars) {
  Json out = Json::array();
  for (size_t i = 0; i < texts.size() && i < count; ++i) out.push_back(media::cut_chars(texts[i], chars));
  return out;
}

std::string shown_text(const AsfAttribute& a) {
  auto text = value_text(a);
  return media::cut_chars(text ? *text : "[non-text]", 1024);
}

Json raw_entry(const AsfAttribute& a) {
  Json entry = Json::object();
  entry["key"] = a.name;
  entry["value"] = shown_text(a);
  entry["size"] = a.value.size();
  entry["dataType"] = a.value_type;
  entry["stream"] = a.stream_number;
  entry["language"] = a.language_index;
  entry["readOnly"] = scoped(a) || a.value_type != 0;
  return entry;
}

Json custom_entry(const AsfHeader& header, const std::vector<const AsfAttribute*>& group) {
  const AsfAttribute& first = *group.front();
  Json entry = Json::object();
  entry["key"] = first.name;
  entry["values"] = cut_list(texts_of(group, true), 64, 4096);
  entry["value"] = shown_text(first);
  entry["readOnly"] = header.read_only || !media::check_custom_name(first.name).ok() ||
                      !editable_texts(group, false).ok();
  return entry;
}

struct Picture {
  uint8_t type;
  std::string mime;
  std::string description;
  ByteSpan data;
};

Result<Picture> read_picture(const AsfAttribute& a) {
  if (a.value_type != kByteArray || a.value.size() <= 8) return fail("Invalid ASF picture record");
  if (a.value[0] > 20) return fail("Unknown ASF picture type");
  const uint64_t length = le(a.value, 1, 4);
  size_t position = 5;
  auto mime = read_terminated_utf16(a.value, position);
  if (!mime) return mime.failure();
  auto description = read_terminated_utf16(a.value, position);
  if (!description) return description.failure();
  if (a.value.size() - position != length) return fail("ASF picture data-length mismatch");
  return Picture{a.value[0], std::move(*mime), std::move(*description), ByteSpan(a.value).subspan(position)};
}

Json reserved_names() {
  Json out = Json::array();
  for (const auto& row : kFieldMap) out.push_back(row.name);
  out.push_back(kPicture);
  out.push_back("WM/Track");
  return out;
}

bool is_field(std::string_view key) {
  return std::any_of(kFieldMap.begin(), kFieldMap.end(), [&](const FieldRow& r) { return r.field == key; });
}

bool is_multi_field(std::string_view key) {
  return std::any_of(kFieldMap.begin(), kFieldMap.end(), [&](const FieldRow& r) { return r.multi && r.field == key; });
}

Status check_document(const Json& edits) {
  if (!edits.is_object()) return fail("Edits must be an object");
  for (const auto& [key, value] : edits.items()) {
    if (!is_field(key) && key != "__values" && key != "__custom" && key != "__artwork") {
      return fail("Unknown ASF edit field");
    }
  }
  if (edits.contains("__values") && !edits["__values"].is_object()) return fail("__values must be an object");
  if (edits.contains("__custom") && !edits["__custom"].is_object()) return fail("__custom must be an object");
  if (edits.contains("__values")) {
    for (const auto& [key, value] : edits["__values"].items()) {
      if (!is_multi_field(key)) return fail("Unknown ASF multiple-value field");
    }
  }
  return {};
}

Status apply_fields(AsfHeader& header, const Json& edits, const Json& before) {
  for (const auto& row : kFieldMap) {
    const std::string field(row.field);
    std::vector<std::string> values;
    if (edits.contains("__values") && edits["__values"].contains(field)) {
      auto parsed = media::parse_values(edits["__values"][field]);
      if (!parsed) return parsed.failure();
      values = std::move(*parsed);
    } else if (edits.contains(field)) {
      const Json& value = edits[field];
      if (!value.is_string()) return fail("Fields must be strings");
      const auto& text = value.get_ref<const std::string&>();
      if (text.size() > 65536 || text.find('\0') != std::string::npos) return fail("Invalid ASF field");
      if (value == before["fields"][field]) continue;
      if (!text.empty()) values.push_back(text);
    } else {
      continue;
    }
    auto current = native_field_values(header.objects, row.name, row.numeric);
    if (!current) return current.failure();
    if (*current == values) continue;
    if (header.read_only) return fail("Protected/unmodeled ASF is read only");
    if (auto s = set_attribute_values(header, row.name, values); !s) return s;
  }
  return {};
}

Status apply_custom(AsfHeader& header, const Json& custom) {
  if (custom.size() > 128) return fail("At most 128 custom edits are supported");
  std::unordered_set<std::string> seen;
  for (const auto& [name, value] : custom.items()) {
    if (auto s = media::check_custom_name(name); !s) return s;
    if (is_reserved_name(name) || !seen.insert(lower_name(name)).second) {
      return fail("Reserved/duplicate ASF custom name");
    }
    auto values = media::parse_values(value);
    if (!values) return values.failure();
    auto current = native_field_values(header.objects, name, false);
    if (!current) return current.failure();
    if (*current == *values) continue;
    if (header.read_only) return fail("ASF is read only");
    if (auto s = set_attribute_values(header, name, *values); !s) return s;
  }
  return {};
}

Status apply_artwork(AsfHeader& header, const Json& artwork, const Json& before) {
  if (json::exact_equal(artwork, before["artwork"])) return {};
  if (before["artworkWritable"] != true) return fail("ASF native artwork is read only");
  if (!artwork.is_array()) return fail("Artwork must be an array");
  if (artwork.size() > kMaxPictures) return fail("At most 64 pictures are supported");
  std::vector<AsfAttribute> pictures;
  for (const auto& element : artwork) {
    auto picture = media::check_picture(element);
    if (!picture) return picture.failure();
    Bytes value{picture->type};
    put_le(value, picture->data.size(), 4);
    container::append(value, encode_utf16(picture->mime));
    container::append(value, encode_utf16(picture->description));
    container::append(value, picture->data);
    auto attribute = encode_attribute(kPicture, kByteArray, value, AsfStorage::MetadataLibrary);
    if (!attribute) return attribute.failure();
    pictures.push_back(std::move(*attribute));
  }
  remove_attributes(header.objects, kPicture);
  for (auto& p : pictures) add_attribute(header.objects, std::move(p));
  return {};
}

bool headers_equal(const AsfHeader& a, const AsfHeader& b) {
  return a.read_only == b.read_only && objects_equal(a.objects, b.objects) && a.reserved == b.reserved &&
         a.warnings == b.warnings;
}

Status write_back(const media::CallerStream& stream, AsfHeader& header, uint64_t old_length) {
  auto size = container::stream_size(stream);
  if (!size) return size.failure();
  auto first = write_header(header);
  if (!first) return first.failure();
  const uint64_t new_size = first->size() + *size - old_length;
  if (new_size > kMaxFile) return fail("Edited ASF exceeds 4 GiB");
  for (auto& o : header.objects) {
    if (o.guid != kFilePropertiesGuid) continue;
    if (auto* raw = std::get_if<AsfRaw>(&o.body)) {
      for (size_t i = 0; i < 8; ++i) raw->payload[16 + i] = static_cast<uint8_t>(new_size >> (8 * i));
    }
    break;
  }
  auto bytes = write_header(header);
  if (!bytes) return bytes.failure();
  if (auto s = media::write_staged_spans(stream, 0, old_length, *bytes); !s) return s;
  auto reread = read_file(stream);
  if (!reread) return reread.failure();
  if (reread->header_bytes != *bytes) return fail("Complete ASF header readback mismatch; do not publish staging");
  return {};
}

}  // namespace

std::span<const FieldRow> field_map() { return kFieldMap; }

std::vector<AsfAttribute> flatten_attributes(const std::vector<AsfObject>& objects) {
  std::vector<AsfAttribute> out;
  for (const auto& o : objects) {
    if (const auto* cd = std::get_if<AsfContentDescription>(&o.body)) {
      for (size_t i = 0; i < 5; ++i) {
        if (cd->strings[i].empty()) continue;
        AsfAttribute view;
        view.name = std::string(kContentFieldNames[i]);
        view.value = cd->strings[i];
        view.record = cd->strings[i];
        view.storage = AsfStorage::ContentDescription;
        out.push_back(std::move(view));
      }
    } else if (const auto* list = std::get_if<AsfAttributeList>(&o.body)) {
      out.insert(out.end(), list->attributes.begin(), list->attributes.end());
    } else if (const auto* ext = std::get_if<AsfHeaderExtension>(&o.body)) {
      auto children = flatten_attributes(ext->children);
      out.insert(out.end(), children.begin(), children.end());
    }
  }
  return out;
}

Result<std::vector<std::string>> native_field_values(const std::vector<AsfObject>& objects, std::string_view name,
                                                     bool numeric) {
  auto found = find_attributes(objects, name);
  sort_by_storage(found);
  std::vector<const AsfAttribute*> group;
  for (const auto& a : found) group.push_back(&a);
  return editable_texts(group, numeric);
}

bool is_reserved_name(std::string_view name) {
  if (names_equal(name, kPicture) || names_equal(name, "WM/Track")) return true;
  return std::any_of(kFieldMap.begin(), kFieldMap.end(), [&](const FieldRow& r) { return names_equal(r.name, name); });
}

Result<AsfAttribute> encode_attribute(std::string_view name, uint16_t value_type, ByteSpan value, AsfStorage storage) {
  const Bytes encoded_name = encode_utf16(name);
  if (encoded_name.size() >= 65536) return fail("ASF name exceeds WORD length");
  AsfAttribute a;
  a.name = std::string(name);
  a.value.assign(value.begin(), value.end());
  a.value_type = value_type;
  a.storage = storage;
  if (storage == AsfStorage::ExtendedContent) {
    if (value.size() > 65535) return fail("ASF value needs metadata-library storage");
    put_le(a.record, encoded_name.size(), 2);
    container::append(a.record, encoded_name);
    put_le(a.record, value_type, 2);
    put_le(a.record, value.size(), 2);
  } else {
    put_le(a.record, 0, 2);
    put_le(a.record, 0, 2);
    put_le(a.record, encoded_name.size(), 2);
    put_le(a.record, value_type, 2);
    put_le(a.record, value.size(), 4);
    container::append(a.record, encoded_name);
  }
  container::append(a.record, value);
  return a;
}

Status set_attribute_values(AsfHeader& header, std::string_view name, const std::vector<std::string>& values) {
  remove_attributes(header.objects, name);
  for (size_t i = 0; i < values.size(); ++i) {
    Bytes u = encode_utf16(values[i]);
    if (i == 0) {
      const auto field = std::find_if(kContentFieldNames.begin(), kContentFieldNames.end(),
                                      [&](std::string_view f) { return names_equal(f, name); });
      if (field != kContentFieldNames.end()) {
        auto it = std::find_if(header.objects.begin(), header.objects.end(),
                               [](const AsfObject& o) { return o.guid == kContentDescriptionGuid; });
        AsfObject& cd = it != header.objects.end()
                            ? *it
                            : header.objects.emplace_back(AsfObject{kContentDescriptionGuid, AsfContentDescription{}});
        std::get<AsfContentDescription>(cd.body).strings[static_cast<size_t>(field - kContentFieldNames.begin())] =
            std::move(u);
        continue;
      }
    }
    const auto storage = i == 0 && u.size() < 65536 ? AsfStorage::ExtendedContent : AsfStorage::MetadataLibrary;
    auto attribute = encode_attribute(name, kText, u, storage);
    if (!attribute) return attribute.failure();
    add_attribute(header.objects, std::move(*attribute));
  }
  return {};
}

bool objects_equal(const std::vector<AsfObject>& a, const std::vector<AsfObject>& b) { return a == b; }

Result<Json> report(const AsfHeader& header) {
  auto all = flatten_attributes(header.objects);
  sort_by_storage(all);
  const NameGroups groups = group_names(all);
  Json warnings = Json::array();
  for (const auto& w : header.warnings) warnings.push_back(w);
  Json fields = Json::object(), multiple = Json::object(), writable = Json::array(), multi_writable = Json::array();
  for (const auto& row : kFieldMap) {
    const std::string field(row.field);
    const auto& group = group_of(groups, row.name);
    const auto texts = texts_of(group, false);
    fields[field] = texts.empty() ? std::string() : media::cut_chars(texts[0], 65536);
    multiple[field] = cut_list(texts, 64, 4096);
    if (!header.read_only && editable_texts(group, row.numeric)) {
      writable.push_back(field);
      if (row.multi) multi_writable.push_back(field);
    } else {
      warnings.push_back(field + ": scoped/typed or over-limit ASF values; read only");
    }
    if (texts.size() > 1) warnings.push_back(field + ": multiple values; use Values to retain every entry");
  }
  Json raw = Json::array(), custom = Json::array();
  std::unordered_set<std::string> custom_seen;
  for (size_t i = 0; i < all.size() && i < kReportCap; ++i) {
    raw.push_back(raw_entry(all[i]));
    const std::string lowered = lower_name(all[i].name);
    if (!is_reserved_name(all[i].name) && custom_seen.insert(lowered).second) {
      custom.push_back(custom_entry(header, groups.at(lowered)));
    }
  }
  auto picture_attributes = find_attributes(header.objects, kPicture);
  if (picture_attributes.size() > kMaxPictures) return fail("ASF exceeds 64 pictures");
  sort_by_storage(picture_attributes);
  bool artwork_writable = !header.read_only;
  Json artwork = Json::array();
  for (size_t i = 0; i < picture_attributes.size(); ++i) {
    const auto& a = picture_attributes[i];
    auto picture = read_picture(a);
    if (!picture) {
      warnings.push_back("WM/Picture: " + picture.error() + "; retained without editing");
      artwork_writable = false;
      continue;
    }
    Json record = media::picture_record(picture->mime, picture->type, picture->description, picture->data, i);
    if (scoped(a)) record["readOnly"] = true;
    if (record["readOnly"] == true) artwork_writable = false;
    artwork.push_back(std::move(record));
  }
  Json out = Json::object();
  out["ok"] = true;
  out["format"] = "Asf";
  out["tagType"] = "Asf";
  out["fields"] = std::move(fields);
  out["multiple"] = std::move(multiple);
  out["writableFields"] = std::move(writable);
  out["multiWritableFields"] = std::move(multi_writable);
  out["customNameStyle"] = "asf";
  out["reservedCustomNames"] = reserved_names();
  out["custom"] = std::move(custom);
  out["customWritable"] = !header.read_only;
  out["customMultiple"] = true;
  out["artwork"] = std::move(artwork);
  out["artworkWritable"] = artwork_writable;
  out["raw"] = std::move(raw);
  out["warnings"] = std::move(warnings);
  out["sourceReadOnly"] = header.read_only;
  return out;
}

Result<Json> edit(const media::CallerStream& stream, const Json* edits) {
  auto file = read_file(stream);
  if (!file) return file.failure();
  if (!edits) return report(file->header);
  const AsfHeader original = file->header;
  AsfHeader& header = file->header;
  if (auto s = check_document(*edits); !s) return s.failure();
  auto before = report(header);
  if (!before) return before;
  if (auto s = apply_fields(header, *edits, *before); !s) return s.failure();
  if (edits->contains("__custom")) {
    if (auto s = apply_custom(header, (*edits)["__custom"]); !s) return s.failure();
  }
  if (edits->contains("__artwork")) {
    if (auto s = apply_artwork(header, (*edits)["__artwork"], *before); !s) return s.failure();
  }
  if (auto bytes = write_header(header); !bytes) return bytes.failure();
  if (headers_equal(header, original)) return before;
  if (auto s = write_back(stream, header, file->header_bytes.size()); !s) return s.failure();
  auto reread = read_file(stream);
  if (!reread) return reread.failure();
  return report(reread->header);
}

}  // namespace kolo::asf
