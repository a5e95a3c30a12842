// Comment blocks and picture blocks over arbitrary bytes; a block that reads
// must render to bytes that read back to the same set.
#include "vorbis/comment_set.h"
#include "vorbis/custom.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  (void)kolo::vorbis::parse_picture_block(bytes);
  auto set = kolo::vorbis::parse_comment_block(bytes);
  if (!set) return 0;
  (void)kolo::vorbis::custom_fields(set->comments);
  auto back = kolo::vorbis::parse_comment_block(kolo::vorbis::render_comment_block(*set));
  if (!back || back->vendor != set->vendor || back->comments != set->comments) std::abort();
  return 0;
}
