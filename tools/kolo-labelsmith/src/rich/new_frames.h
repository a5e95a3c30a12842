// The pieces of frames and tags that the editors write afresh: text in the
// tag version's default encoding, and the header of a rebuilt tag.
#pragma once

#include "id3/id3_tag.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kolo::rich {

// Size of the tag header that a rebuilt tag's buffer starts with.
inline constexpr size_t kTagHeaderSize = 10;

// 3 (UTF-8) for version 4; 1 (UTF-16 with a byte order mark) for version 3.
inline uint8_t new_text_encoding(unsigned version) { return version == 4 ? 3 : 1; }

// The text in that encoding, without encoding byte or terminator (for
// version 3 it starts with its own byte order mark FF FE).
void append_text(std::vector<uint8_t>& out, std::string_view text, unsigned version);

// One zero byte for version 4, two for version 3.
void append_terminator(std::vector<uint8_t>& out, unsigned version);

// A buffer holding room for the tag header, to which frames are appended.
std::vector<uint8_t> start_tag();

// Fills the header of a buffer from start_tag: "ID3", the version, revision 0,
// flags 0, and the body length as a syncsafe integer. The body must be at most
// 16 MiB.
void finish_tag(std::vector<uint8_t>& tag, unsigned version);

}  // namespace kolo::rich
