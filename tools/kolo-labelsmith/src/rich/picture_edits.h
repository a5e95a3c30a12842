// The `__artwork` member of a rich edit: the complete picture list of the tag.
// Entries equal to a picture of the rich view keep their frame byte for byte;
// other entries are new pictures, checked and written as APIC frames.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <cstdint>
#include <vector>

namespace kolo::rich {

// The list that replaces the tag's pictures, or null when the pictures stay
// (no member, or the view's own list sent back).
lib::Result<const json::Value*> picture_list(const json::Value& edits, const json::Value& view);

// Appends the frames of the list in its order: copied pictures as stored, new
// ones as APIC frames. New images total at most 16 MiB.
lib::Status append_pictures(std::vector<uint8_t>& body, const json::Value& list, const json::Value& view,
                            const lib::Id3Tag& tag);

}  // namespace kolo::rich
