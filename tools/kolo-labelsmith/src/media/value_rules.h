// The value, custom-name and picture rules that every editor of the tag
// library applies to an edit document, and the picture record of reports.
#pragma once

#include "json/json.h"
#include "stream/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::media {

using Json = json::Value;
using Bytes = std::vector<uint8_t>;

// One entry of a value list: 1-4096 characters without NUL.
Result<std::string> check_value_text(const Json& value);
// A list of at most 64 such texts.
Result<std::vector<std::string>> parse_values(const Json& value);
// 1-128 characters, no surrounding white space, no control characters.
Status check_custom_name(std::string_view name);

struct CheckedPicture {
  std::string mime;
  uint8_t type = 0;
  std::string description;
  Bytes data;
};
Result<CheckedPicture> check_picture(const Json& entry);

// A PNG or JPEG of that MIME type within 4096 pixels per side and 16 megapixels.
bool is_editable_image(std::span<const uint8_t> image, std::string_view mime);
// mime, type, description, data (Base64), sourceIndex, readOnly.
Json picture_record(std::string_view mime, uint32_t type, std::string_view description,
                    std::span<const uint8_t> data, uint64_t source_index);


}  // namespace kolo::media
