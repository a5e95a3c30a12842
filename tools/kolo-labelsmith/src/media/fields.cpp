#include "media/fields.h"

#include <algorithm>

namespace kolo::media {

std::string_view field_key(const FieldRow& row, std::string_view tag_type) {
  if (row.field == "bpm" && tag_type != "VorbisComments") return "IntegerBpm";
  return row.key;
}

bool is_multi_value_field(std::string_view field) {
  return std::find(kMultiValueFields.begin(), kMultiValueFields.end(), field) !=
         kMultiValueFields.end();
}

const FieldRow* find_field(std::string_view field) {
  for (const auto& row : kFieldTable) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

}  // namespace kolo::media
