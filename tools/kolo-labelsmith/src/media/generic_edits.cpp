#include "media/generic_edits.h"

#include "media/edit_document.h"
#include "media/fields.h"
#include "media/id3_keys.h"
#include "media/id3_route.h"
#include "media/report.h"
#include "vorbis/container.h"
#include "vorbis/custom.h"
#include "vorbis/key_table.h"

#include <array>

namespace kolo::media {
namespace {

constexpr uint64_t kFieldByteLimit = 65536;
constexpr uint64_t kNewArtworkLimit = 16777216;
constexpr uint64_t kVorbisMetadataLimit = 16777152;

Status apply_fields(const Json& edits, const Json* values, const Json& fields_before,
                    GenericTag& tag) {
  for (const auto& row : kFieldTable) {
    const std::string field(row.field);
    if ((values && values->contains(field)) || !edits.contains(field)) continue;
    const Json& value = edits[field];
    if (!value.is_string()) return fail("Fields must be strings");
    const auto& text = value.get_ref<const std::string&>();
    if (fields_before.contains(field) && fields_before[field] == text) continue;
    if (text.size() > kFieldByteLimit || text.find('\0') != std::string::npos) {
      return fail("Invalid metadata field");
    }
    const std::string key(field_key(row, tag.type));
    const bool numbered = row.field == "track" || row.field == "disc";
    const std::string total_key = row.field == "track" ? "TrackTotal" : "DiscTotal";
    tag.remove(key);
    if (row.field == "year") tag.remove("Year");
    if (numbered) tag.remove(total_key);
    if (text.empty()) continue;
    const size_t slash = numbered ? text.find('/') : std::string::npos;
    if (!tag_type_holds(tag.type, key)) return fail(field + " is not writable in this format");
    tag.items.push_back({key, text.substr(0, slash), true});
    if (slash != std::string::npos) {
      if (!tag_type_holds(tag.type, total_key)) return fail("Track total is not writable");
      tag.items.push_back({total_key, text.substr(slash + 1), true});
    }
  }
  return {};
}

Status apply_values(const Json& values, GenericTag& tag) {
  for (const auto& [field, list] : values.items()) {
    if (!is_multi_value_field(field)) return fail("Unknown multiple-value field");
    auto texts = parse_values(list);
    if (!texts) return texts.failure();
    const std::string key(field_key(*find_field(field), tag.type));
    if (tag.texts(key) == *texts) continue;
    tag.remove(key);
    if (!tag_type_holds(tag.type, key)) return fail("Multiple-value field is unavailable");
    for (auto& text : *texts) tag.items.push_back({key, std::move(text), true});
  }
  return {};
}

bool equal_records(const Json& entries, const Json& records) {
  if (entries.size() != records.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!json::exact_equal(entries[i], records[i])) return false;
  }
  return true;
}

Status apply_artwork(const Json& artwork, GenericTag& tag) {
  if (!artwork.is_array()) return fail("Artwork must be an array");
  const Json records = picture_records(tag.pictures);
  if (equal_records(artwork, records)) return {};
  if (artwork.size() > 64) return fail("At most 64 pictures are supported");
  const std::vector<TagPicture> current = std::move(tag.pictures);
  tag.pictures.clear();
  uint64_t total = 0;
  for (const auto& entry : artwork) {
    if (entry.is_object() && entry.contains("sourceIndex")) {
      const Json& index = entry["sourceIndex"];
      if (index.is_number_integer() && index.get<int64_t>() >= 0 &&
          index.get<uint64_t>() < records.size() &&
          json::exact_equal(entry, records[index.get<size_t>()])) {
        tag.pictures.push_back(current[index.get<size_t>()]);
        continue;
      }
    }
    auto picture = check_picture(entry);
    if (!picture) return picture.failure();
    total += picture->data.size();
    if (total > kNewArtworkLimit) return fail("Artwork exceeds 16 MiB");
    tag.pictures.push_back({picture->mime, picture->type, picture->description, picture->data});
  }
  return {};
}

vorbis::Picture to_vorbis_picture(const TagPicture& p) {
  vorbis::Picture out;
  out.type = p.type;
  out.mime = p.mime;
  out.description = p.description;
  out.data = p.data;
  return out;
}

Status check_vorbis_size(const vorbis::CommentSet& set) {
  uint64_t total = set.vendor.size();
  for (const auto& c : set.comments) total += c.name.size() + c.value.size() + 4;
  for (const auto& p : set.pictures) total += p.data.size() + p.description.size() + 128;
  if (total > kVorbisMetadataLimit) return fail("Vorbis metadata exceeds 16 MiB");
  return {};
}

Result<Json> write_vorbis(const CallerStream& stream, MediaFile& file, const Json* custom,
                          const GenericTag& before, const GenericTag& after) {
  vorbis::CommentSet set = file.comments ? *file.comments : vorbis::CommentSet{};
  if (auto r = sync_vorbis_comments(set, before, after); !r) return r.failure();
  if (custom) {
    if (auto r = vorbis::apply_custom_edits(set, *custom); !r) return r.failure();
  }
  if (auto r = check_vorbis_size(set); !r) return r.failure();
  if (auto r = stream.seek_start(0); !r) return r.failure();
  if (auto r = vorbis::write_comment_set(stream, file.kind, set); !r) return r.failure();
  if (auto r = stream.seek_start(0); !r) return r.failure();
  auto kind = probe_kind(stream);
  if (!kind) return kind.failure();
  auto fresh = read_media_file(stream, *kind);
  if (!fresh) return fresh.failure();
  return media_report(*fresh);
}

}  // namespace

bool has_unknown_edit_key(const Json& edits) {
  for (const auto& [name, value] : edits.items()) {
    if (!find_field(name) && name != "__values" && name != "__custom" && name != "__artwork") {
      return true;
    }
  }
  return false;
}

Result<MediaFile> read_media_file(const CallerStream& stream, FileKind kind) {
  MediaFile file{kind, {}, std::nullopt};
  if (is_vorbis_kind(kind)) {
    auto set = vorbis::read_comment_set(stream, kind);
    if (!set) return set.failure();
    if (!set->vendor.empty() || !set->comments.empty() || !set->pictures.empty()) {
      file.tags.push_back(tag_from_comments(*set));
    }
    file.comments = std::move(*set);
    return file;
  }
  if (primary_tag_type(kind) != "Id3v2") return fail(kUnknownKind);
  if (auto r = stream.seek_start(0); !r) return r.failure();
  auto tags = read_id3_route_tags(stream, kind);
  if (!tags) return tags.failure();
  file.tags = std::move(*tags);
  return file;
}

Status sync_vorbis_comments(vorbis::CommentSet& set, const GenericTag& before,
                            const GenericTag& after) {
  // Row order, then the extra keys: the written bytes never depend on the call.
  std::vector<std::string_view> keys;
  for (const auto& row : kFieldTable) keys.push_back(field_key(row, "VorbisComments"));
  for (std::string_view extra : {"Year", "TrackTotal", "DiscTotal"}) keys.push_back(extra);
  for (auto key : keys) {
    const auto values = after.texts(key);
    if (before.texts(key) == values) continue;
    std::vector<vorbis::Comment> kept;
    for (auto& c : set.comments) {
      auto filed = vorbis::key_for_name(c.name);
      if ((!filed || *filed != key) && vorbis::valid_comment_name(c.name)) kept.push_back(std::move(c));
    }
    if (auto name = vorbis::name_for_key(key)) {
      for (const auto& v : values) kept.push_back({std::string(*name), v});
    }
    set.comments = std::move(kept);
  }
  if (before.pictures == after.pictures) return {};
  const std::vector<vorbis::Picture> old = std::move(set.pictures);
  set.pictures.clear();
  for (const auto& p : after.pictures) {
    vorbis::Picture wanted = to_vorbis_picture(p);
    const vorbis::Picture* match = nullptr;
    for (const auto& o : old) {
      if (o.type == wanted.type && o.mime == wanted.mime && o.description == wanted.description &&
          o.data == wanted.data) {
        match = &o;
        break;
      }
    }
    if (match) {
      vorbis::add_picture(set.pictures, *match);
      continue;
    }
    auto with_info = vorbis::picture_with_info(std::move(wanted));
    if (!with_info) return with_info.failure();
    vorbis::add_picture(set.pictures, std::move(*with_info));
  }
  return {};
}

Result<Json> run_generic_path(const CallerStream& stream, MediaFile file,
                              std::optional<std::span<const uint8_t>> request) {
  if (!request) return media_report(file);
  auto decoded = decode_edit_document(*request);
  if (!decoded) return decoded.failure();
  const Json& edits = *decoded;
  if (!edits.is_object()) return fail("Edits must be an object");
  if (has_unknown_edit_key(edits)) return fail("Unknown metadata field");

  if (!file.primary_tag()) file.tags.push_back(GenericTag{std::string(primary_tag_type(file.kind)), {}, {}});
  GenericTag* tag = file.primary_tag();
  if (!tag) return fail("Primary tag unavailable");
  const Json fields_before = field_map(tag, tag->type);
  const GenericTag before = *tag;

  auto values = object_member(edits, "__values", "__values must be an object");
  if (!values) return values.failure();
  auto custom = object_member(edits, "__custom", "__custom must be an object");
  if (!custom) return custom.failure();
  const bool vorbis = tag->type == "VorbisComments";
  if (!vorbis && *values && !(*values)->empty()) {
    return fail("Multiple-value editing unavailable for this container");
  }
  if (!vorbis && *custom && !(*custom)->empty()) {
    return fail("Custom editing unavailable for this container");
  }

  if (auto r = apply_fields(edits, *values, fields_before, *tag); !r) return r.failure();
  if (*values) {
    if (auto r = apply_values(**values, *tag); !r) return r.failure();
  }
  if (edits.contains("__artwork")) {
    if (auto r = apply_artwork(edits["__artwork"], *tag); !r) return r.failure();
  }
  // The report refuses more than 64 pictures or 16 MiB of them, reused ones
  // included: refuse before writing rather than after.
  if (auto r = check_inspection_bounds(tag->pictures); !r) return r.failure();

  if (vorbis) return write_vorbis(stream, file, *custom, before, *tag);
  if (auto r = stream.seek_start(0); !r) return r.failure();
  if (auto r = write_id3_route_tag(stream, file.kind, before, *tag); !r) return r.failure();
  return media_report(file);
}

}  // namespace kolo::media
