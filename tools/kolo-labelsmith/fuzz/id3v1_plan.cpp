// ID3v1 trailers and plans from arbitrary bytes: the first byte gives the
// trailer length (at most 128), the trailer follows, then the plan text. The
// review never refuses such a trailer, and a plan hands back a 128-byte
// trailer exactly when its report says ready and something is kept.
#include "automation/structured.h"
#include "id3v1/id3v1_plan.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t length = std::min<size_t>({data[0], 128, size - 1});
  const kolo::lib::Bytes trailer(data + 1, length);
  if (!kolo::id3v1::review(trailer)) std::abort();
  auto plan = kolo::automation::read_structured(kolo::lib::Bytes(data + 1 + length, size - 1 - length), 524288);
  if (!plan || !plan.value->is_object()) return 0;
  auto result = kolo::id3v1::apply_plan(trailer, *plan.value);
  if (!result) return 0;
  const auto& report = result->report;
  if (!result->bytes.empty() && (result->bytes.size() != 128 || report["ready"] != true)) std::abort();
  if (report["action"] == "sync" && (report["ready"] == true) != (result->bytes.size() == 128)) std::abort();
  return 0;
}
