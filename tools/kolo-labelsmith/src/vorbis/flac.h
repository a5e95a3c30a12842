// The metadata blocks of a native FLAC stream.
#pragma once

#include "stream/caller_stream.h"
#include "vorbis/comment_set.h"

namespace kolo::vorbis {

struct FlacBlock {
  uint8_t type = 0;
  Bytes data;
};

struct FlacLayout {
  uint64_t blocks_start = 0;  // after "fLaC"
  uint64_t audio_start = 0;   // after the last block
  std::vector<FlacBlock> blocks;
};

enum FlacBlockType : uint8_t { StreamInfo = 0, Padding = 1, VorbisComment = 4, PictureBlock = 6 };

media::Result<FlacLayout> read_flac_layout(const media::CallerStream& stream);
// The comment set: the first comment block, then every picture block.
media::Result<CommentSet> flac_comment_set(const FlacLayout& layout);
// The metadata region rewritten for `set`: other blocks kept in order, the
// comment block in place of the old one, pictures after it, and padding that
// keeps the audio where it was whenever the new blocks fit.
media::Result<Bytes> render_flac_metadata(const FlacLayout& layout, const CommentSet& set);

}  // namespace kolo::vorbis
