// Every operation over arbitrary header bytes: results stay in range and the
// in-place rewrites never grow the text.
#include "boundary/boundary.h"

#include <array>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr std::array<uint32_t, 9> kOps = {13, 14, 15, 16, 17, 18, 20, 21, 30};
  std::array<uint8_t, 256> classes{};
  for (int c = '0'; c <= '9'; ++c) classes[c] = KOLO_CLASS_DIGIT;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = classes[c - 32] = KOLO_CLASS_LETTER;

  // The first byte splits the rest into a needle and the data.
  const size_t needle_length = size ? data[0] % 8 : 0;
  const uint8_t* rest = data + (size ? 1 : 0);
  const size_t rest_size = size ? size - 1 : 0;
  const size_t cut = needle_length < rest_size ? needle_length : rest_size;
  for (uint32_t op : kOps) {
    uint64_t result = 0;
    auto s = kolo_media_header_admit(op, rest + cut, rest_size - cut, rest,
                                     static_cast<int64_t>(cut), classes.data(), &result);
    if (s.kind == 0 && op == 18 && result > rest_size - cut) std::abort();
  }
  for (uint32_t op : {11u, 19u}) {
    std::vector<uint8_t> copy(data, data + size);
    uint64_t length = 0;
    auto s = kolo_boundary_sanitize(op, copy.data(), copy.size(), &length);
    if (s.kind != 0 || length > size) std::abort();
  }
  return 0;
}
