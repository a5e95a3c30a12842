// The normalisation plan of a legacy leading tag: the compatibility plan run
// on the normalised tag, completed with the user's acknowledgement of the
// structural normalisation and the choice whether the exact source tag is
// kept in a private archive frame of the new tag.
#pragma once

#include "json/json.h"
#include "legacy/legacy_tag.h"

#include <vector>

namespace kolo::legacy {

struct PlanResult {
  json::Value report;
  std::vector<uint8_t> tag;  // the converted leading tag, or empty
};

// Plan keys "normalize" and "archiveSource" (booleans); every other key goes
// to the compatibility plan.
Result<PlanResult> apply_plan(Bytes span, const json::Value& plan);

}  // namespace kolo::legacy
