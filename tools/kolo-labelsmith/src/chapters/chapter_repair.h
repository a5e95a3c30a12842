// Repair of a broken chapter set: chosen frames dropped and, optionally, the
// table of contents rebuilt; reviewed first, then reproduced exactly on apply.
#pragma once

#include "chapters/chapter_graph.h"

#include <set>
#include <string>

namespace kolo::chapters {

// The repair report: records (complete target), removed, rebuildContents.
Result<Value> repair(const Value& source_records, const Value& removals, bool rebuild_contents);

// The apply phase: the reviewed request must still match the tag and give
// exactly the approved target.
Result<ChapterEditPlan> parse_repair_request(const Value& request, const lib::Id3Tag& tag,
                                             const Value& approved_target);

// A record that is not an ordinary, editable chapter.
bool has_protected_record(const Value& records);

std::string next_contents_id(uint64_t& counter, std::set<std::string>& taken);

Value contents_record(const std::string& element_id, bool top_level, Value children);

}  // namespace kolo::chapters
