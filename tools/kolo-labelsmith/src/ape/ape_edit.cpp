#include "ape/ape_edit.h"

#include "container/byte_io.h"
#include "media/text.h"
#include "stream/staged_rewrite.h"
#include "tak/tak_metadata.h"

#include <unordered_set>

namespace kolo::ape {
namespace {

using media::fail;

constexpr uint64_t kArtworkLimit = 16777216;
constexpr uint64_t kWriteLimit = 16777152;
constexpr size_t kReportCap = 512;
constexpr size_t kFieldLimit = 65536;
constexpr size_t kCustomEditLimit = 128;

bool is_native_kind(const FileKind& kind) {
  return !kind.named_by_caller && (kind.name == "Ape" || kind.name == "Mpc" || kind.name == "WavPack");
}

bool is_tak_kind(const FileKind& kind) { return kind.named_by_caller && kind.name == "Tak"; }

// Monkey's Audio, Musepack and WavPack keep the tag at the end of the file,
// before an ID3v1 tag when there is one.
Result<PlacedTag> read_trailing_tag(const media::CallerStream& stream) {
  auto size = container::stream_size(stream);
  if (!size) return size.failure();
  auto region = tag_region_end(stream, *size);
  if (!region) return region.failure();
  return read_tag_before(stream, region->end);
}

Result<PlacedTag> read_kind(const media::CallerStream& stream, const FileKind& kind) {
  if (is_tak_kind(kind)) {
    auto layout = tak::read_metadata(stream);
    if (!layout) return layout.failure();
    return PlacedTag{{std::move(layout->items), layout->tag_read_only}, layout->ape_offset, layout->ape_size};
  }
  return read_trailing_tag(stream);
}

const ApeItem* get(const ApeTag& tag, std::string_view key) {
  for (const auto& item : tag.items) {
    if (keys_equal(item.key, key)) return &item;
  }
  return nullptr;
}

void remove(ApeTag& tag, std::string_view key) {
  std::erase_if(tag.items, [&](const ApeItem& item) { return keys_equal(item.key, key); });
}

void insert(ApeTag& tag, ApeItem item) {
  remove(tag, item.key);
  tag.items.push_back(std::move(item));
}

std::string first_value(const ApeItem* item) {
  if (!item || item->kind == ValueKind::Binary) return {};
  return item->value.substr(0, item->value.find('\0'));
}

std::string whole_text(const ApeItem* item) {
  return item && item->kind == ValueKind::Text ? item->value : std::string{};
}

std::string join_nul(const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out.push_back('\0');
    out += values[i];
  }
  return out;
}

Json reserved_names() {
  Json out = Json::array();
  for (auto key : known_item_keys()) {
    out.push_back(key);
    if (key == "Disc" || key == "Track" || key == "Year") out.push_back(key);
  }
  for (const auto& f : field_keys()) out.push_back(f.key);
  for (auto key : picture_keys()) out.push_back(key);
  for (auto key : forbidden_keys()) out.push_back(key);
  return out;
}

bool values_acceptable(const ApeItem* item) {
  return !item || media::parse_values(Json(split_values(*item))).ok();
}

Json build_report(const ApeTag& tag, const FileKind& kind) {
  Json fields = Json::object(), multiple = Json::object();
  Json writable = Json::array(), multi_writable = Json::array(), warnings = Json::array();
  for (const auto& f : field_keys()) {
    const ApeItem* item = get(tag, f.key);
    fields[std::string(f.field)] = first_value(item);
    multiple[std::string(f.field)] = item ? item_values(*item) : std::vector<std::string>{};
    const bool field_writable = !tag.read_only && (!item || (item->kind == ValueKind::Text && !item->read_only));
    if (field_writable) writable.push_back(f.field);
    if (field_writable && f.multi && values_acceptable(item)) multi_writable.push_back(f.field);
    if (item && split_values(*item).size() >= 2) {
      warnings.push_back(std::string(f.field) + ": multiple values; changing this field replaces them");
    }
  }
  Json report = Json::object();
  report["customNameStyle"] = "ape";
  report["reservedCustomNames"] = reserved_names();
  report["custom"] = custom_records(tag.items, tag.read_only, kReportCap);
  report["customWritable"] = !tag.read_only;
  report["customMultiple"] = true;
  report["multiWritableFields"] = std::move(multi_writable);
  report["ok"] = true;
  report["format"] = kind_text(kind);
  report["tagType"] = "Ape";
  report["fields"] = std::move(fields);
  report["multiple"] = std::move(multiple);
  report["raw"] = raw_records(tag.items, kReportCap);
  report["warnings"] = std::move(warnings);
  report["artwork"] = picture_records(tag.items);
  report["writableFields"] = std::move(writable);
  report["artworkWritable"] = !tag.read_only;
  return report;
}

bool is_field_name(std::string_view name) {
  for (const auto& f : field_keys()) {
    if (f.field == name) return true;
  }
  return false;
}

bool is_multi_field(std::string_view name) {
  for (const auto& f : field_keys()) {
    if (f.field == name) return f.multi;
  }
  return false;
}

Status check_document(const Json& edits) {
  if (!edits.is_object()) return fail("Edits must be an object");
  for (const auto& [name, value] : edits.items()) {
    if (!is_field_name(name) && name != "__values" && name != "__custom" && name != "__artwork") {
      return fail("Unknown metadata field");
    }
  }
  if (edits.contains("__values") && !edits["__values"].is_object()) return fail("__values must be an object");
  if (edits.contains("__custom") && !edits["__custom"].is_object()) return fail("__custom must be an object");
  return {};
}

// Applies the field edits; true when one changed the tag.
Result<bool> apply_fields(ApeTag& tag, const Json& edits) {
  const Json* values = edits.contains("__values") ? &edits["__values"] : nullptr;
  bool changed = false;
  for (const auto& f : field_keys()) {
    const std::string name(f.field);
    const ApeItem* item = get(tag, f.key);
    std::string fresh, current;
    if (values && values->contains(name)) {
      if (!f.multi) return fail("Multiple-value editing unavailable for this field");
      auto list = media::parse_values((*values)[name]);
      if (!list) return list.failure();
      fresh = join_nul(*list);
      current = whole_text(item);
    } else if (edits.contains(name)) {
      const Json& value = edits[name];
      if (!value.is_string()) return fail("Fields must be strings");
      fresh = value.get<std::string>();
      if (fresh.size() > kFieldLimit || fresh.find('\0') != std::string::npos) return fail("Invalid metadata field");
      current = first_value(item);
    } else {
      continue;
    }
    if (fresh == current) continue;
    if (tag.read_only || (item && (item->read_only || item->kind != ValueKind::Text))) {
      return fail(name + " is read-only");
    }
    remove(tag, f.key);
    if (!fresh.empty()) tag.items.push_back(ApeItem{std::string(f.key), ValueKind::Text, fresh, false});
    changed = true;
  }
  if (values) {
    for (const auto& [name, value] : values->items()) {
      if (!is_multi_field(name)) return fail("Unknown multiple-value field");
    }
  }
  return changed;
}

Result<bool> apply_custom(ApeTag& tag, const Json& custom) {
  if (custom.size() > kCustomEditLimit) return fail("At most 128 custom edits are supported");
  std::unordered_set<std::string> seen;
  bool changed = false;
  for (const auto& [name, value] : custom.items()) {
    if (auto s = media::check_custom_name(name); !s) return s.failure();
    if (!seen.insert(media::ascii_lower(name)).second || is_reserved_key(name)) {
      return fail("Duplicate/reserved custom name; use its dedicated field");
    }
    auto list = media::parse_values(value);
    if (!list) return list.failure();
    auto item = create_item(name, ValueKind::Text, join_nul(*list));
    if (!item) return item.failure();
    const ApeItem* existing = get(tag, name);
    if (tag.read_only || (existing && (existing->read_only || existing->kind != ValueKind::Text))) {
      return fail("Custom item is read-only or non-text");
    }
    if (item->value == whole_text(existing)) continue;
    remove(tag, name);
    if (!item->value.empty()) tag.items.push_back(std::move(*item));
    changed = true;
  }
  return changed;
}

bool is_small_index(const Json& value, size_t below) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() < below;
  if (value.is_number_integer()) return value.get<int64_t>() >= 0 && static_cast<uint64_t>(value.get<int64_t>()) < below;
  return false;
}

// Replaces the picture items; true when the list changed.
Result<bool> apply_artwork(ApeTag& tag, const Json& artwork) {
  if (!artwork.is_array()) return fail("Artwork must be an array");
  std::vector<ApePictureItem> current;
  for (const auto& item : tag.items) {
    if (auto picture = read_picture_item(item)) {
      picture->record["sourceIndex"] = current.size();
      current.push_back(std::move(*picture));
    }
  }
  if (artwork.size() == current.size()) {
    bool same = true;
    for (size_t i = 0; same && i < current.size(); ++i) same = json::exact_equal(artwork[i], current[i].record);
    if (same) return false;
  }
  bool any_read_only = false;
  for (const auto& p : current) any_read_only = any_read_only || p.read_only;
  if (tag.read_only || any_read_only) return fail("APE artwork is read-only");
  if (artwork.size() > picture_keys().size()) return fail("APE permits one picture per type (21 types)");

  std::vector<ApeItem> taken;
  bool types[21] = {};
  uint64_t total = 0;
  for (const auto& element : artwork) {
    if (!element.is_object() || !element.contains("type") || !is_small_index(element["type"], 21)) {
      return fail("Invalid picture type");
    }
    const auto type = element["type"].get<uint64_t>();
    if (types[type]) return fail("APE permits only one picture of each type");
    types[type] = true;
    if (element.contains("sourceIndex") && is_small_index(element["sourceIndex"], current.size())) {
      const auto& source = current[element["sourceIndex"].get<uint64_t>()];
      if (json::exact_equal(element, source.record)) {
        taken.push_back(ApeItem{source.key, ValueKind::Binary, source.raw, source.read_only});
        total += source.raw.size();
        if (total > kArtworkLimit) return fail("Artwork exceeds 16 MiB");
        continue;
      }
    }
    auto picture = media::check_picture(element);
    if (!picture) return picture.failure();
    std::string value = picture->description;
    value.push_back('\0');
    value.append(picture->data.begin(), picture->data.end());
    total += value.size();
    auto item = create_item(std::string(picture_keys()[picture->type]), ValueKind::Binary, std::move(value));
    if (!item) return item.failure();
    taken.push_back(std::move(*item));
    if (total > kArtworkLimit) return fail("Artwork exceeds 16 MiB");
  }
  for (auto key : picture_keys()) remove(tag, key);
  for (auto& item : taken) insert(tag, std::move(item));
  return true;
}

Status check_artwork_bound(const ApeTag& tag) {
  uint64_t total = 0;
  for (const auto& item : tag.items) {
    if (item.kind == ValueKind::Binary && picture_type_of(item.key)) total += item.value.size();
  }
  if (total > kArtworkLimit) return fail("Artwork exceeds 16 MiB inspection bounds");
  return {};
}

}  // namespace

std::string kind_text(const FileKind& kind) {
  if (!kind.named_by_caller) return kind.name;
  return "Custom(" + Json(kind.name).dump() + ")";
}

Status write_tag_span(const media::CallerStream& stream, const ApeTag& tag, uint64_t offset, uint64_t length) {
  const auto bytes = serialise(tag);
  return media::write_staged_spans(stream, offset, length, bytes);
}

Result<Json> edit(const media::CallerStream& stream, const FileKind& kind, const Json* edits) {
  if (!stream.seek_start(0)) return fail(media::kStreamFailed);
  if (!is_native_kind(kind) && !is_tak_kind(kind)) return fail("Not an APE-tagged container");
  auto placed = read_kind(stream, kind);
  if (!placed) return placed.failure();
  ApeTag& tag = placed->tag;
  if (auto s = check_artwork_bound(tag); !s) return s.failure();
  if (!edits) return build_report(tag, kind);

  if (auto s = check_document(*edits); !s) return s.failure();
  auto fields_changed = apply_fields(tag, *edits);
  if (!fields_changed) return fields_changed.failure();
  bool changed = *fields_changed;
  if (edits->contains("__custom")) {
    auto custom_changed = apply_custom(tag, (*edits)["__custom"]);
    if (!custom_changed) return custom_changed.failure();
    changed = changed || *custom_changed;
  }
  if (edits->contains("__artwork")) {
    auto artwork_changed = apply_artwork(tag, (*edits)["__artwork"]);
    if (!artwork_changed) return artwork_changed.failure();
    changed = changed || *artwork_changed;
  }
  if (!changed) return build_report(tag, kind);

  uint64_t size = 0;
  for (const auto& item : tag.items) size += item.key.size() + item.value.size() + 9;
  if (size > kWriteLimit) return fail("APE metadata exceeds 16 MiB");
  if (!stream.seek_start(0)) return fail(media::kStreamFailed);
  if (auto s = write_tag_span(stream, tag, placed->offset, placed->size); !s) return s.failure();

  // Every edit is verified: the tag read back must be the tag meant.
  auto written = read_kind(stream, kind);
  if (!written) return written.failure();
  if (!(written->tag == tag)) return fail("Exact APEv2 tag readback failed");
  return build_report(written->tag, kind);
}

}  // namespace kolo::ape
