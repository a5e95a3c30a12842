// The Vorbis comment set of FLAC and Ogg files: vendor text, comments in file
// order with their letter case and duplicates, and pictures.
#pragma once

#include "stream/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::vorbis {

using Bytes = std::vector<uint8_t>;
using media::Result;

struct Comment {
  std::string name;
  std::string value;
  bool operator==(const Comment&) const = default;
};

// A FLAC picture block's content.
struct Picture {
  uint32_t type = 0;
  std::string mime;
  std::string description;
  uint32_t width = 0, height = 0, depth = 0, colors = 0;
  Bytes data;
  bool operator==(const Picture&) const = default;
};

struct CommentSet {
  std::string vendor;
  std::vector<Comment> comments;
  std::vector<Picture> pictures;
};

inline constexpr const char* kPictureComment = "METADATA_BLOCK_PICTURE";

// Vendor and comments of a comment block (little-endian lengths). Trailing
// bytes (the Vorbis framing bit, Opus padding) are not part of the block.
Result<CommentSet> parse_comment_block(std::span<const uint8_t> block);
Bytes render_comment_block(const CommentSet& set);

Result<Picture> parse_picture_block(std::span<const uint8_t> block);
Bytes render_picture_block(const Picture& picture);
// Width, height, depth and colour count worked out from a PNG or JPEG image.
Result<Picture> picture_with_info(Picture picture);

// The reader's picture rule: the two icon types (1 and 2) appear once; a new
// one replaces the earlier and goes to the end.
void add_picture(std::vector<Picture>& pictures, Picture picture);

// The comment insertion rule: names must be non-empty, within 0x20-0x7D and
// without "="; other comments are silently dropped.
bool valid_comment_name(std::string_view name);

}  // namespace kolo::vorbis
