// One record per CHAP or CTOC frame of a tag, for reports: the chapter record,
// or a read-only placeholder carrying the reader's message.
#pragma once

#include "id3/id3_tag.h"
#include "json/json.h"

#include <span>

namespace kolo::chapters {

// Positions count every frame of the tag; at most `max_count` records.
json::Value frame_records(std::span<const lib::Id3Frame> frames, unsigned version, size_t max_count);

}  // namespace kolo::chapters
