// Replays the input as a stream of 24-byte packets over one screen: every
// packet is admitted, the flag is 0 or 1, and pixels stay within 0..15.
#include "cdg/cdg_packet.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> frame(kolo::cdg::kFrameSize), scratch(kolo::cdg::kFrameSize), palette(48);
  std::memset(frame.data(), 0, frame.size());
  for (size_t at = 0; at + 24 <= size; at += 24) {
    uint8_t flag = 2;
    const auto status = kolo_cdg_apply_packet(data + at, 24, frame.data(), frame.size(), palette.data(),
                                              palette.size(), scratch.data(), scratch.size(), &flag);
    if (status.kind != 0 || flag > 1) std::abort();
  }
  // Eight pixels a step: instrumented per-pixel work would dominate the run.
  static_assert(kolo::cdg::kFrameSize % 8 == 0);
  uint64_t high_bits = 0;
  for (size_t at = 0; at < frame.size(); at += 8) {
    uint64_t pixels;
    std::memcpy(&pixels, frame.data() + at, 8);
    high_bits |= pixels & 0xF0F0F0F0F0F0F0F0u;
  }
  if (high_bits != 0) std::abort();
  return 0;
}
