// The escape modes over arbitrary bytes: every write matches its size query
// and field unescape undoes field escape.
#include "stability/escape.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> run(NativeStatus (*entry)(const void*, uint64_t, void*, uint64_t, uint64_t*),
                         const uint8_t* data, size_t size) {
  uint64_t needed = 0;
  if (entry(data, size, nullptr, 0, &needed).kind != 0) std::abort();
  std::vector<uint8_t> out(needed);
  uint64_t written = 0;
  if (entry(data, size, out.data(), out.size(), &written).kind != 0 || written != needed) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run(kolo_json_string_escape, data, size);
  run(kolo_text_field_unescape, data, size);
  auto escaped = run(kolo_text_field_escape, data, size);
  auto back = run(kolo_text_field_unescape, escaped.data(), escaped.size());
  if (back.size() != size || (size && std::memcmp(back.data(), data, size) != 0)) std::abort();
  return 0;
}
