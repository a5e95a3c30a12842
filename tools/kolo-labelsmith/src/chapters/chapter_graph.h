// Rules over a whole chapter record list, the chapter inspection of a tag and
// the applying of an edited list as a plan of frames to drop and to write.
#pragma once

#include "chapters/chapter_frames.h"

#include <set>

namespace kolo::chapters {

inline constexpr size_t kMaxChapterRecords = 512;

// Unique IDs, at most one top-level TOC, children that exist, no cycles.
Status validate_graph(const Value& records);

// The inspection: records, writable, limited, recordCount, reason.
Value collect_records(const lib::Id3Tag& tag);

struct ChapterEditPlan {
  std::set<uint64_t> dropped;       // source indices whose frames go
  std::vector<ChapterFrame> frames;  // new frames, in edit-list order
};

Result<ChapterEditPlan> apply_edits(unsigned version, const Value& source_records, bool writable,
                                    const Value& edit_list);

// collect_records followed by apply_edits on the tag's own records.
Result<ChapterEditPlan> report(const lib::Id3Tag& tag, const Value& edit_list);

}  // namespace kolo::chapters
