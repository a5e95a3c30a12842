// Lyric records: the neutral JSON view of a tag's USLT and SYLT frames, with
// every frame that cannot be represented exactly kept as a read-only record.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

namespace kolo::lyrics {

inline constexpr size_t kMaxLyricRecords = 64;

// The lyric report: records, writable, limited, recordCount. Never fails.
json::Value inspect_records(const lib::Id3Tag& tag);

}  // namespace kolo::lyrics
