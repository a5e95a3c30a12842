// The ID3v1 trailer reviewed against the leading tag as it will be saved: the
// edit document's other edits are applied in memory first, and a sync takes
// its seven values from that edited tag, so the trailer never disagrees with
// the tag that is actually written.
#pragma once

#include "id3v1/id3v1_plan.h"

namespace kolo::id3v1 {

// `document` holds the leading-tag edits and the ID3v1 plan under "__id3v1".
Result<PlanResult> review_secondary(Bytes leading_tag, Bytes trailer, const json::Value& document);

}  // namespace kolo::id3v1
