// A document read from either format is written back as JSON, "auto" and GCF
// output, and each reads back to an equal value. GCF output may be refused only
// for a whole-number float, which GCF writes as an integer, or an unsigned
// integer above the signed range.
#include "automation/structured.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool beyond_gcf(const kolo::json::Value& v) {
  if (v.is_number_float()) return std::trunc(v.get<double>()) == v.get<double>();
  if (v.is_number_unsigned()) return v.get<uint64_t>() > uint64_t{INT64_MAX};
  if (v.is_array() || v.is_object()) {
    for (const auto& child : v) {
      if (beyond_gcf(child)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolo::automation;
  const auto value = read_structured(std::span<const uint8_t>(data, size), kStructuredByteLimit);
  if (!value) return 0;
  for (auto format : {StructuredFormat::Json, StructuredFormat::Auto, StructuredFormat::Gcf}) {
    const auto text = write_structured(*value.value, format);
    if (!text) {
      if (format == StructuredFormat::Gcf && beyond_gcf(*value.value)) continue;
      std::abort();
    }
    const auto back = read_structured(*text.value, kStructuredByteLimit);
    if (!back || !kolo::json::exact_equal(*back.value, *value.value)) std::abort();
  }
  return 0;
}
