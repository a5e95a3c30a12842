// What becomes of a file's ID3v1 trailer: kept ("preserve"), dropped
// ("remove") or rebuilt from field values ("sync"). A sync never guesses:
// every value the trailer cannot hold exactly is a reason on its field, and
// the trailer comes back only when no reason is left.
#pragma once

#include "id3v1/id3v1_review.h"

#include <vector>

namespace kolo::id3v1 {

struct PlanResult {
  json::Value report;
  std::vector<uint8_t> bytes;  // the trailer to write, or empty for none
};

// The plan over 0 to 128 trailer bytes; a refused plan is a failure text.
Result<PlanResult> apply_plan(Bytes trailer, const json::Value& plan);

}  // namespace kolo::id3v1
