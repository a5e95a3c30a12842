// CHAP and CTOC frame bodies for chapter tests.
#pragma once

#include "support/id3_builder.h"

#include "id3/id3_tag.h"

#include <string>
#include <vector>

namespace kolo::testing {

inline ByteVec be32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

inline ByteVec chap_body(std::string_view id, uint32_t start, uint32_t end, uint32_t start_offset = 0xFFFFFFFF,
                         uint32_t end_offset = 0xFFFFFFFF, const ByteVec& subframes = {}) {
  return text_bytes(id) + ByteVec{0} + be32(start) + be32(end) + be32(start_offset) + be32(end_offset) + subframes;
}

inline ByteVec ctoc_body(std::string_view id, uint8_t flags, const std::vector<std::string>& children,
                         const ByteVec& subframes = {}) {
  ByteVec out = text_bytes(id) + ByteVec{0, flags, static_cast<uint8_t>(children.size())};
  for (const auto& c : children) out = out + text_bytes(c) + ByteVec{0};
  return out + subframes;
}

inline lib::Id3Frame make_frame(std::string id, const ByteVec& payload, unsigned version = 4, uint8_t flag0 = 0) {
  lib::Id3Frame f;
  f.raw = frame(id, payload, version, flag0);
  f.id = std::move(id);
  f.flags = {flag0, 0};
  return f;
}

// A tag of already-built frames, as the reader would hand it over.
inline lib::Id3Tag tag_of(std::vector<lib::Id3Frame> frames, uint8_t version = 4, uint32_t tag_size = 2048) {
  lib::Id3Tag tag;
  tag.frames = std::move(frames);
  tag.version = version;
  tag.tag_size = tag_size;
  return tag;
}

}  // namespace kolo::testing
