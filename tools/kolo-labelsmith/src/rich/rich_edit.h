// The rich edit: an edit object (fields, value lists, custom fields, pictures,
// lyrics, chapters) applied to a parsed ID3v2 tag, giving the bytes of a whole
// new tag. Frames the edit does not touch stay byte for byte.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <cstdint>
#include <vector>

namespace kolo::rich {

inline constexpr uint32_t kMaxRewrittenBody = 16777216;

// The new tag (header and frames), or the first refusal; the inputs are only read.
lib::Result<std::vector<uint8_t>> apply_edits(const lib::Id3Tag& tag, const json::Value& edits);

// The same, given the rich view (`inspect`) of that tag.
lib::Result<std::vector<uint8_t>> apply_edits(const lib::Id3Tag& tag, const json::Value& edits,
                                              const json::Value& view);

}  // namespace kolo::rich
