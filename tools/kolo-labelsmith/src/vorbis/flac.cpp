#include "vorbis/flac.h"

#include "media/file_kind.h"

#include <algorithm>
#include <array>

namespace kolo::vorbis {
namespace {

constexpr uint64_t kMaxBlocks = 4096;
constexpr uint64_t kBlockLimit = (1u << 24) - 1;
constexpr uint64_t kNewPadding = 1024;

void put_header(Bytes& out, uint8_t type, bool last, uint64_t length) {
  out.push_back(static_cast<uint8_t>((last ? 0x80 : 0) | type));
  out.push_back(static_cast<uint8_t>(length >> 16));
  out.push_back(static_cast<uint8_t>(length >> 8));
  out.push_back(static_cast<uint8_t>(length));
}

}  // namespace

media::Result<FlacLayout> read_flac_layout(const media::CallerStream& stream) {
  FlacLayout layout;
  std::array<uint8_t, 10> head{};
  if (auto r = stream.seek_start(0); !r) return r.failure();
  if (auto r = stream.read_exact(head); !r) return r.failure();
  uint64_t at = media::leading_id3v2_length(head);
  std::array<uint8_t, 4> magic{};
  if (auto r = stream.seek_start(at); !r) return r.failure();
  if (auto r = stream.read_exact(magic); !r) return r.failure();
  if (magic != std::array<uint8_t, 4>{'f', 'L', 'a', 'C'}) return media::fail("Not a FLAC stream");
  at += 4;
  layout.blocks_start = at;
  for (bool last = false; !last;) {
    if (layout.blocks.size() >= kMaxBlocks) return media::fail("Too many FLAC metadata blocks");
    std::array<uint8_t, 4> h{};
    if (auto r = stream.read_exact(h); !r) return r.failure();
    last = h[0] & 0x80;
    FlacBlock block{static_cast<uint8_t>(h[0] & 0x7F), {}};
    const uint64_t length = (uint64_t{h[1]} << 16) | (uint64_t{h[2]} << 8) | h[3];
    if (block.type == 127) return media::fail("Invalid FLAC metadata block");
    block.data.resize(static_cast<size_t>(length));
    if (auto r = stream.read_exact(block.data); !r) return r.failure();
    at += 4 + length;
    layout.blocks.push_back(std::move(block));
  }
  if (layout.blocks.empty() || layout.blocks[0].type != StreamInfo) {
    return media::fail("FLAC stream information block missing");
  }
  layout.audio_start = at;
  return layout;
}

media::Result<CommentSet> flac_comment_set(const FlacLayout& layout) {
  CommentSet set;
  bool have_comments = false;
  for (const auto& block : layout.blocks) {
    if (block.type == VorbisComment && !have_comments) {
      auto parsed = parse_comment_block(block.data);
      if (!parsed) return parsed.failure();
      set.vendor = std::move(parsed->vendor);
      set.comments = std::move(parsed->comments);
      have_comments = true;
    } else if (block.type == PictureBlock) {
      auto picture = parse_picture_block(block.data);
      if (!picture) return picture.failure();
      add_picture(set.pictures, std::move(*picture));
    }
  }
  return set;
}

media::Result<Bytes> render_flac_metadata(const FlacLayout& layout, const CommentSet& set) {
  std::vector<FlacBlock> blocks;
  // Without an old comment block the new one follows the stream information.
  bool placed = false;
  const bool had_comments = std::any_of(layout.blocks.begin(), layout.blocks.end(),
                                        [](const FlacBlock& b) { return b.type == VorbisComment; });
  auto place_tags = [&] {
    blocks.push_back({VorbisComment, render_comment_block(set)});
    for (const auto& p : set.pictures) blocks.push_back({PictureBlock, render_picture_block(p)});
    placed = true;
  };
  for (const auto& block : layout.blocks) {
    if (block.type == Padding || block.type == PictureBlock) continue;
    if (block.type == VorbisComment) {
      if (!placed) place_tags();
      continue;
    }
    blocks.push_back(block);
    if (block.type == StreamInfo && !had_comments && !placed) place_tags();
  }
  uint64_t used = 0;
  for (const auto& b : blocks) {
    if (b.data.size() > kBlockLimit) return media::fail("FLAC metadata block exceeds 16 MiB");
    used += 4 + b.data.size();
  }
  const uint64_t old_size = layout.audio_start - layout.blocks_start;
  // Reuse the old room when a padding block fits in what is left; else add fresh padding.
  const uint64_t padding = old_size >= used + 4 ? old_size - used - 4
                           : old_size == used  ? UINT64_MAX
                                               : kNewPadding;
  if (padding != UINT64_MAX) blocks.push_back({Padding, Bytes(static_cast<size_t>(std::min(padding, kBlockLimit)), 0)});
  Bytes out;
  for (size_t i = 0; i < blocks.size(); ++i) {
    put_header(out, blocks[i].type, i + 1 == blocks.size(), blocks[i].data.size());
    out.insert(out.end(), blocks[i].data.begin(), blocks[i].data.end());
  }
  return out;
}

}  // namespace kolo::vorbis
