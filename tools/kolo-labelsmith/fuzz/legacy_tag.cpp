// The legacy reader must refuse or normalise any span; a normalised tag keeps
// its three per-frame lists in step and its frames in the target layout.
#include "legacy/legacy_tag.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto result = kolo::legacy::parse_tag(kolo::legacy::Bytes(data, size));
  if (!result) return 0;
  const auto& tag = *result;
  if (tag.tag.frames.size() != tag.sourceFrameIds.size() ||
      tag.tag.frames.size() != tag.frameNormalization.size() || tag.sourceBytes.size() != tag.tag.tag_size) {
    std::abort();
  }
  for (const auto& frame : tag.tag.frames) {
    if (frame.raw.size() < 10 || frame.id.size() != 4) std::abort();
  }
  return 0;
}
