// The ID3v2.3/ID3v2.4 compatibility review: a plan without decisions reviews
// a tag against a target version and encoding, the same plan with per-frame
// decisions converts it, and the converted tag comes back only when no issue
// is left.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <vector>

namespace kolo::compat {

using lib::Bytes;
using lib::Result;

// Issues and changes are listed a page of this many at a time.
inline constexpr size_t kReviewPageSize = 512;

struct ReviewResult {
  json::Value report;
  std::vector<uint8_t> tag;  // the converted tag when the report is ready, else empty
};

// Plan keys: "version" (3 or 4), "encoding", "page", "resolutions".
Result<ReviewResult> review_plan(const lib::Id3Tag& tag, const json::Value& plan);

}  // namespace kolo::compat
