// Whatever decodes must re-encode to text that decodes again, and one more
// encoding changes nothing (whole-number floats settle as integers on the first).
#include "automation/gcf/gcf.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolo::automation::gcf;
  const auto value = decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  const auto first = encode(*value.value);
  if (!first) std::abort();  // decoded integers are always in range
  const auto again = decode(*first.value);
  if (!again) std::abort();
  const auto second = encode(*again.value);
  if (!second || *second.value != *first.value) std::abort();
  return 0;
}
