#include "vorbis/key_table.h"

#include "media/text.h"

namespace kolo::vorbis {

std::optional<std::string_view> key_for_name(std::string_view name) {
  for (const auto& row : kKeyTable) {
    if (media::ascii_iequal(row.name, name)) return row.key;
  }
  return std::nullopt;
}

std::optional<std::string_view> name_for_key(std::string_view key) {
  for (const auto& row : kKeyTable) {
    if (row.key == key) return row.name;
  }
  return std::nullopt;
}

}  // namespace kolo::vorbis
