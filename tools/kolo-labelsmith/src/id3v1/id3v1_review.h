// The 128-byte ID3v1 trailer behind the audio: a read-only review of both
// layouts and the genre table that plans use to turn a genre text into a code.
#pragma once

#include "id3/id3_text.h"

#include "json/json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kolo::id3v1 {

using lib::Bytes;
using lib::Result;

inline constexpr size_t kTrailerSize = 128;
inline constexpr uint8_t kNoGenre = 255;

// Genre names by code 0 to 191.
extern const std::array<std::string_view, 192> kGenreNames;

// The review report of 0 to 128 trailer bytes; a longer view fails.
Result<json::Value> review(Bytes trailer);

// The code of a genre name or number, 255 for the empty text, or nullopt.
std::optional<uint8_t> genre_code(std::string_view text);

}  // namespace kolo::id3v1
