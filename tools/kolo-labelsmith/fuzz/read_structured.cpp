// A document read from either format is written back as JSON and as "auto"
// output, and both read back to an equal value.
#include "automation/structured.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolo::automation;
  const auto value = read_structured(std::span<const uint8_t>(data, size), kStructuredByteLimit);
  if (!value) return 0;
  for (auto format : {StructuredFormat::Json, StructuredFormat::Auto}) {
    const auto text = write_structured(*value.value, format);
    if (!text) std::abort();
    const auto back = read_structured(*text.value, kStructuredByteLimit);
    if (!back || !kolo::json::exact_equal(*back.value, *value.value)) std::abort();
  }
  return 0;
}
