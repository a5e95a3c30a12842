#include "media/report.h"

#include "media/id3_keys.h"
#include "media/text.h"
#include "vorbis/custom.h"
#include "vorbis/key_table.h"

namespace kolo::media {
namespace {

std::string first_text(const GenericTag& tag, std::string_view key) {
  auto values = tag.texts(key);
  return values.empty() ? std::string() : values.front();
}

Json text_list(const std::vector<std::string>& texts, size_t count, size_t chars) {
  Json out = Json::array();
  for (size_t i = 0; i < texts.size() && i < count; ++i) out.push_back(cut_chars(texts[i], chars));
  return out;
}

}  // namespace

Json field_map(const GenericTag* tag, std::string_view tag_type) {
  Json out = Json::object();
  if (!tag) return out;
  for (const auto& row : kFieldTable) {
    const std::string_view key = field_key(row, tag_type);
    std::string value = first_text(*tag, key);
    if (row.field == "year" && value.empty()) value = first_text(*tag, "Year");
    if (row.field == "track" || row.field == "disc") {
      const std::string total = first_text(*tag, row.field == "track" ? "TrackTotal" : "DiscTotal");
      if (!value.empty() && !total.empty()) value += "/" + total;
    }
    out[std::string(row.field)] = value;
  }
  return out;
}

Json picture_records(const std::vector<TagPicture>& pictures) {
  Json out = Json::array();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const auto& p = pictures[i];
    out.push_back(picture_record(p.mime, p.type, p.description, p.data, i));
  }
  return out;
}

Json item_records(const std::vector<TagItem>& items, size_t max_count) {
  Json out = Json::array();
  for (size_t i = 0; i < items.size() && i < max_count; ++i) {
    Json record = Json::object();
    record["key"] = items[i].key;
    record["value"] = items[i].is_text ? cut_chars(items[i].text, 1024) : "[non-text]";
    out.push_back(std::move(record));
  }
  return out;
}

Json multi_value_map(std::span<const FieldRow> rows, std::string_view tag_type,
                     const GenericTag* tag) {
  Json out = Json::object();
  for (const auto& row : rows) {
    out[std::string(row.field)] =
        tag ? text_list(tag->texts(field_key(row, tag_type)), 64, 4096) : Json::array();
  }
  return out;
}

bool vorbis_multi_writable(std::string_view field, std::string_view tag_type,
                           const GenericTag* tag) {
  if (tag_type != "VorbisComments") return false;
  const FieldRow* row = find_field(field);
  if (!row || !is_multi_value_field(field)) return false;
  if (!tag) return true;
  Json values = Json::array();
  for (auto& v : tag->texts(field_key(*row, tag_type))) values.push_back(v);
  return parse_values(values).ok();
}

Status check_inspection_bounds(const std::vector<TagPicture>& pictures) {
  uint64_t total = 0;
  for (const auto& p : pictures) total += p.data.size();
  if (pictures.size() > 64 || total > 16777216) return fail(kInspectionBounds);
  return {};
}

Result<Json> media_report(const MediaFile& file) {
  const GenericTag* tag = file.reported_tag();
  const std::string tag_type(primary_tag_type(file.kind));
  const bool vorbis = tag_type == "VorbisComments";
  if (tag) {
    if (auto bounds = check_inspection_bounds(tag->pictures); !bounds) return bounds.failure();
  }

  Json reserved = Json::array();
  for (auto key : kItemKeys) {
    if (auto name = vorbis::name_for_key(key)) reserved.push_back(std::string(*name));
  }
  for (const char* name : {"METADATA_BLOCK_PICTURE", "COVERART", "COVERARTMIME"}) {
    reserved.push_back(name);
  }

  Json multi_writable = Json::array();
  for (auto field : kMultiValueFields) {
    if (vorbis_multi_writable(field, tag_type, tag)) multi_writable.push_back(std::string(field));
  }
  Json multiple = multi_value_map(kFieldTable, tag_type, tag);
  Json warnings = Json::array();
  for (const auto& [field, values] : multiple.items()) {
    if (values.size() > 1) warnings.push_back(field + ": multiple values; changing this field replaces them");
  }
  Json writable = Json::array();
  for (const auto& row : kFieldTable) {
    if (tag_type_holds(tag_type, field_key(row, tag_type))) writable.push_back(std::string(row.field));
  }

  Json report = Json::object();
  report["customNameStyle"] = "vorbis";
  report["reservedCustomNames"] = std::move(reserved);
  report["custom"] = vorbis && file.comments ? vorbis::custom_fields(file.comments->comments)
                                             : Json::array();
  report["customWritable"] = vorbis;
  report["customMultiple"] = vorbis;
  report["multiWritableFields"] = std::move(multi_writable);
  report["ok"] = true;
  report["fields"] = field_map(tag, tag_type);
  report["artwork"] = tag ? picture_records(tag->pictures) : Json::array();
  report["raw"] = tag ? item_records(tag->items, kReportItems) : Json::array();
  report["multiple"] = std::move(multiple);
  report["warnings"] = std::move(warnings);
  report["format"] = std::string(kind_name(file.kind));
  report["tagType"] = tag_type;
  report["artworkWritable"] = true;
  report["writableFields"] = std::move(writable);
  return report;
}

}  // namespace kolo::media
