// Karaoke provider codes: the built-in catalogue, codes in file names and the
// KARAOKE_PROVIDER user text frame of an ID3v2 tag.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolo::providers {

// The catalogue document (schemaVersion, researchDate, providers), parsed once.
const json::Value& catalog();

// 1-3 ASCII letters or digits after trimming white space, upper-cased.
std::optional<std::string> normalize_code(std::string_view text);

bool catalog_contains(std::string_view code);

struct FilenameProvider {
  std::string_view display;  // a view into the name passed in
  std::optional<std::string> code;
};

// A known code in one bracketed group at the start or the end of the name;
// without one, the trimmed name and no code.
FilenameProvider split_filename_provider(std::string_view name);

bool has_karaoke_provider_frame(std::span<const lib::Id3Frame> frames);

// The code of exactly one unflagged KARAOKE_PROVIDER frame with a valid value.
std::optional<std::string> karaoke_provider_code(std::span<const lib::Id3Frame> frames);

}  // namespace kolo::providers
