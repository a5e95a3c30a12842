#include "mp4/ilst_edit.h"

#include "media/value_rules.h"
#include "mp4/item_fields.h"
#include "mp4/writer.h"

#include <optional>
#include <set>

namespace kolo::ilst {
namespace {

using media::fail;
using Json = json::Value;

constexpr const char* kNumberRange = "MP4 numeric values must be 0–65535";
constexpr const char* kTotalRange = "MP4 totals must be 0–65535";
constexpr const char* kFlagged =
    "MP4 locale/flags or unmodeled child data require a preserving adapter; original retained";
constexpr const char* kReadOnlyWarning =
    "Localized/flagged or unmodeled MP4 child data is read only. Unchanged copies keep exact "
    "bytes; editing is unavailable until its preserving adapter exists.";

std::optional<uint16_t> parse_u16(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    if (value > 65535) return std::nullopt;
  }
  return static_cast<uint16_t>(value);
}

void remove_ident(ItemList& items, const Mp4Ident& ident) {
  std::erase_if(items, [&](const Mp4Item& item) { return item.ident == ident; });
}

Mp4Value pair_value(uint16_t number, uint16_t total, size_t size) {
  Bytes data(size, 0);
  data[2] = static_cast<uint8_t>(number >> 8);
  data[3] = static_cast<uint8_t>(number);
  data[4] = static_cast<uint8_t>(total >> 8);
  data[5] = static_cast<uint8_t>(total);
  return Other{0, std::move(data)};
}

media::Status apply_numbered(ItemList& items, const Mp4FieldRow& row, const std::string& text) {
  const Mp4Ident ident = *field_ident(row);
  std::optional<Mp4Value> value;
  if (!text.empty()) {
    const size_t slash = text.find('/');
    auto number = parse_u16(text.substr(0, slash));
    if (!number) return fail(kNumberRange);
    if (row.field == "bpm" && slash != std::string::npos) return fail("BPM cannot have a total");
    uint16_t total = 0;
    if (slash != std::string::npos) {
      auto parsed = parse_u16(text.substr(slash + 1));
      if (!parsed) return fail(kTotalRange);
      total = *parsed;
    }
    if (row.field == "bpm") value = Signed{*number};
    else value = pair_value(*number, total, row.field == "track" ? 8 : 6);
  }
  remove_ident(items, ident);
  if (value) items.push_back({ident, {std::move(*value)}});
  return {};
}

media::Status apply_fields(ItemList& items, const Json& edits, const Json* values, const Json& current) {
  for (const auto& row : kMp4Fields) {
    const std::string field(row.field);
    if ((values && values->contains(field)) || !edits.contains(field)) continue;
    const Json& value = edits[field];
    if (!value.is_string()) return fail("Fields must be strings");
    const auto& text = value.get_ref<const std::string&>();
    if (current[field] == text) continue;
    if (text.size() > 65536 || text.find('\0') != std::string::npos) return fail("Invalid metadata field");
    if (!field_editable(items, row)) return fail(field + " has unsupported data; original preserved");
    if (row.field == "track" || row.field == "disc" || row.field == "bpm") {
      if (auto r = apply_numbered(items, row, text); !r) return r;
    } else {
      set_texts(items, *field_ident(row), text.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{text});
    }
  }
  return {};
}

const Mp4Item* find_item(const ItemList& items, const Mp4Ident& ident) {
  for (const auto& item : items) {
    if (item.ident == ident) return &item;
  }
  return nullptr;
}

media::Status apply_values(ItemList& items, const Json& values) {
  for (const auto& [field, list] : values.items()) {
    const Mp4FieldRow* row = find_mp4_field(field);
    if (!row || !row->multi) return fail("Unknown multiple-value field");
    auto texts = media::parse_values(list);
    if (!texts) return texts.failure();
    if (!field_editable(items, *row)) return fail("Multiple-value field contains unsupported data");
    const Mp4Ident ident = *field_ident(*row);
    if (const Mp4Item* item = find_item(items, ident)) {
      auto existing = atom_texts(*item);
      if (existing && *existing == *texts) continue;
    }
    set_texts(items, ident, *texts);
  }
  return {};
}

media::Status apply_custom(ItemList& items, const Json& custom) {
  if (custom.size() > 128) return fail("At most 128 custom edits are supported");
  std::set<std::string> seen;
  for (const auto& [name, list] : custom.items()) {
    auto ident = parse_custom_ident(name);
    if (!ident) return ident.failure();
    if (!seen.insert(ident_text(*ident)).second) return fail("Duplicate MP4 custom identity");
    auto texts = media::parse_values(list);
    if (!texts) return texts.failure();
    if (const Mp4Item* item = find_item(items, *ident)) {
      auto existing = atom_texts(*item);
      if (!existing) return existing.failure();
      if (*existing == *texts) continue;
    }
    set_texts(items, *ident, *texts);
  }
  return {};
}

media::Status apply_artwork(ItemList& items, const Json& artwork) {
  auto current = report(items);
  if (!current) return current.failure();
  if (json::exact_equal(artwork, (*current)["artwork"])) return {};
  if (!artwork.is_array()) return fail("Artwork must be an array");
  if (artwork.size() > 64) return fail("At most 64 pictures are supported");
  std::vector<Mp4Value> pictures;
  for (const auto& entry : artwork) {
    auto checked = media::check_picture(entry);
    if (!checked) return checked.failure();
    if (checked->type != 0 || !checked->description.empty()) {
      return fail("MP4 pictures have no type or description; use Other and an empty description");
    }
    const MimeKind mime = checked->mime == "image/png" ? MimeKind::Png : MimeKind::Jpeg;
    pictures.push_back(Picture{std::move(checked->data), mime, {}, 0, {}});
  }
  const Mp4Ident covr = Code{'c', 'o', 'v', 'r'};
  remove_ident(items, covr);
  if (!pictures.empty()) items.push_back({covr, std::move(pictures)});
  return {};
}

media::Status apply_document(ItemList& items, const Json& edits) {
  if (!edits.is_object()) return fail("Edits must be an object");
  for (const auto& [key, value] : edits.items()) {
    if (!find_mp4_field(key) && key != "__values" && key != "__custom" && key != "__artwork") {
      return fail("Unknown metadata field");
    }
  }
  auto current = report(items);
  if (!current) return current.failure();
  const Json* values = edits.contains("__values") ? &edits["__values"] : nullptr;
  const Json* custom = edits.contains("__custom") ? &edits["__custom"] : nullptr;
  if (values && !values->is_object()) return fail("__values must be an object");
  if (custom && !custom->is_object()) return fail("__custom must be an object");
  if (auto r = apply_fields(items, edits, values, (*current)["fields"]); !r) return r;
  if (values) {
    if (auto r = apply_values(items, *values); !r) return r;
  }
  if (custom) {
    if (auto r = apply_custom(items, *custom); !r) return r;
  }
  if (edits.contains("__artwork")) {
    if (auto r = apply_artwork(items, edits["__artwork"]); !r) return r;
  }
  if (auto r = check_bounds(items); !r) return r.failure();
  return {};
}

Result<Json> final_report(const ItemList& items, bool flagged) {
  auto out = report(items);
  if (!out || !flagged) return out;
  Json& r = *out;
  r["sourceReadOnly"] = true;
  r["writableFields"] = Json::array();
  r["multiWritableFields"] = Json::array();
  r["customWritable"] = false;
  r["artworkWritable"] = false;
  r["warnings"].push_back(kReadOnlyWarning);
  return out;
}

}  // namespace

void set_texts(ItemList& items, const Mp4Ident& ident, const std::vector<std::string>& texts) {
  remove_ident(items, ident);
  if (texts.empty()) return;
  Mp4Item item{ident, {}};
  for (const auto& t : texts) item.values.push_back(Utf8{t});
  items.push_back(std::move(item));
}

Result<Json> edit(const media::CallerStream& stream, const std::optional<Json>& edits) {
  auto size = stream.stream_len();
  if (!size) return size.failure();
  ScanState state;
  if (auto r = scan_boxes(stream, 0, *size, 0, state); !r) return r.failure();
  auto read = read_atoms(stream);
  if (!read) return read.failure();
  if (!edits) return final_report(*read, state.flagged);

  ItemList working = *read;
  if (auto r = apply_document(working, *edits); !r) return r.failure();
  if (working == *read) return final_report(*read, state.flagged);
  if (state.flagged) return fail(kFlagged);
  if (auto r = stream.seek_start(0); !r) return r.failure();
  if (auto r = write_item_list(stream, working); !r) return r.failure();
  auto back = read_atoms(stream);
  if (!back) return back.failure();
  if (!atoms_equal(*back, working)) {
    return fail("MP4 native atom readback mismatch; staged stream must not be published");
  }
  return final_report(*back, false);
}

}  // namespace kolo::ilst
