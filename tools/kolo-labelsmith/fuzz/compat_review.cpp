// Compatibility plans over arbitrary tags: the first two bytes give the tag
// length, the tag follows, then the plan text. A ready report comes with a
// converted tag that the ordinary reader accepts; any other report has none.
#include "automation/structured.h"
#include "compat/compat_review.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t length = std::min<size_t>((size_t{data[0]} << 8) | data[1], size - 2);
  auto tag = kolo::lib::parse_id3_tag(kolo::lib::Bytes(data + 2, length));
  if (!tag) return 0;
  auto plan = kolo::automation::read_structured(kolo::lib::Bytes(data + 2 + length, size - 2 - length), 524288);
  if (!plan || !plan.value->is_object()) return 0;
  auto result = kolo::compat::review_plan(*tag, *plan.value);
  if (!result) return 0;
  const bool ready = result->report["ready"] == true;
  if (ready != !result->tag.empty()) std::abort();
  if (ready && !kolo::lib::parse_id3_tag(result->tag)) std::abort();
  if (result->report["issues"].size() > kolo::compat::kReviewPageSize) std::abort();
  return 0;
}
