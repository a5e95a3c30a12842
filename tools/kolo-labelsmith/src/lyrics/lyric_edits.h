// Lyric record edits: a complete list of wanted lyric records, checked against
// the tag's current records, becomes a plan of lyric frames to drop and new
// USLT and SYLT frames to write.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kolo::lyrics {

struct LyricFrame {
  std::string id;  // "USLT" or "SYLT"
  std::vector<uint8_t> content;
};

struct LyricEditPlan {
  std::set<uint64_t> removed;      // source indexes of the frames to drop
  std::vector<LyricFrame> frames;  // new frames, in edit-list order
};

// `current` is the record list as inspected (or as a caller states it);
// `writable` whether the tag's lyrics may change at all.
lib::Result<LyricEditPlan> apply_edits(unsigned version, const json::Value& current, bool writable,
                                       const json::Value& edit_list);

// Inspects the tag's lyric records and applies the list against them.
lib::Result<LyricEditPlan> apply_tag_edits(const lib::Id3Tag& tag, const json::Value& edit_list);

}  // namespace kolo::lyrics
