// The media report of files whose primary tag is ID3v2 or a Vorbis comment
// set, and the listings it is made of.
#pragma once

#include "media/fields.h"
#include "media/generic_tag.h"

#include <span>

namespace kolo::media {

inline constexpr const char* kInspectionBounds =
    "Embedded artwork exceeds 64 pictures/16 MiB inspection bounds";
inline constexpr size_t kReportItems = 512;

// The 22 fields: first text value of each key (year falls back to Year;
// track and disc carry their total as "3/12").
Json field_map(const GenericTag* tag, std::string_view tag_type);
Json picture_records(const std::vector<TagPicture>& pictures);
Json item_records(const std::vector<TagItem>& items, size_t max_count);
// One array per row, at most 64 values of at most 4096 characters.
Json multi_value_map(std::span<const FieldRow> rows, std::string_view tag_type,
                     const GenericTag* tag);
bool vorbis_multi_writable(std::string_view field, std::string_view tag_type,
                           const GenericTag* tag);
// The picture bound of the report, also checked before any write.
Status check_inspection_bounds(const std::vector<TagPicture>& pictures);

Result<Json> media_report(const MediaFile& file);

}  // namespace kolo::media
