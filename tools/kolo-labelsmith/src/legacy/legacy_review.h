// The read-only review of a legacy leading tag: the rich view of its
// normalised form plus what the normalisation changed.
#pragma once

#include "json/json.h"
#include "legacy/legacy_tag.h"

namespace kolo::legacy {

// Frame lists are reported a page of this many at a time.
inline constexpr size_t kReviewPage = 512;

Result<json::Value> review(Bytes span);

}  // namespace kolo::legacy
