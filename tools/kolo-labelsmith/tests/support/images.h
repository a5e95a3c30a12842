// Minimal PNG and JPEG byte streams whose headers carry a chosen size.
#pragma once

#include "support/id3_builder.h"

namespace kolo::testing {

inline ByteVec png_image(uint32_t width, uint32_t height, size_t size = 33) {
  auto be = [](uint32_t v) {
    return ByteVec{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                   static_cast<uint8_t>(v)};
  };
  ByteVec out = ByteVec{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13} + text_bytes("IHDR") + be(width) +
                be(height) + ByteVec{8, 2, 0, 0, 0};
  out.resize(std::max(size, out.size()), 0);
  return out;
}

// A JPEG segment: marker, big-endian length (itself included), payload.
inline ByteVec jpeg_segment(uint8_t marker, const ByteVec& payload) {
  const size_t length = payload.size() + 2;
  return ByteVec{0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)} + payload;
}

inline ByteVec jpeg_frame_header(uint16_t width, uint16_t height) {
  return ByteVec{8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                 static_cast<uint8_t>(width), 1, 1, 0x11, 0};
}

// APP0 and DQT segments, then a frame header of the given kind, then scan data.
inline ByteVec jpeg_image(uint16_t width, uint16_t height, uint8_t frame_marker = 0xC0) {
  return ByteVec{0xFF, 0xD8} + jpeg_segment(0xE0, text_bytes("JFIF") + ByteVec(10, 0)) +
         jpeg_segment(0xDB, ByteVec(65, 1)) + jpeg_segment(frame_marker, jpeg_frame_header(width, height)) +
         jpeg_segment(0xDA, ByteVec(10, 0)) + ByteVec{0x12, 0x34, 0xFF, 0xD9};
}

}  // namespace kolo::testing
