// Moves the byte offsets of CHAP frames, in place in a new tag's bytes, when
// the bytes behind the tag move.
#pragma once

#include "chapters/chapter_frames.h"

#include <span>
#include <vector>

namespace kolo::chapters {

// Everything behind the tag moves by new length - original.tag_size.
Status relocate_offsets(const lib::Id3Tag& original, std::span<uint8_t> new_tag);

struct SoundExtent {
  uint64_t position;  // of the chunk header; the payload starts 12 bytes later
  uint64_t length;    // of the payload
};

struct Replacement {
  uint64_t position;  // in the file before the rewrite
  uint64_t replaced;
  uint64_t written;
};

// Offsets must point into a sound payload and move by the replacements that
// end at or before them.
Status relocate_dff_offsets(std::span<uint8_t> tag, std::span<const SoundExtent> extents,
                            std::span<const Replacement> replacements);

}  // namespace kolo::chapters
