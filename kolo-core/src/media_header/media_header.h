// Tests over the first bytes of a media file: MP4 brands and box headers,
// MPEG audio frame headers and ID3v2 tag headers.
#pragma once

#include <cstdint>
#include <span>

namespace kolo::media_header {

// Four bytes naming an MP4 brand ("mp4*", "iso*", "qt  ", "M4A ", "M4B ",
// "M4P ", "M4V ", "avc1", "MSNV", "dash"); any other length is not a brand.
bool is_mp4_brand(std::span<const uint8_t> brand) noexcept;

// The first three bytes form a usable MPEG audio frame header (sync, a version
// and layer that are not reserved, a usable bitrate and sampling rate).
bool is_mpeg_audio_frame_header(std::span<const uint8_t> bytes) noexcept;

// 10 plus the synchsafe tag size when the bytes begin with a usable ID3v2
// header, else 0. A footer is not counted.
uint64_t id3v2_tag_size(std::span<const uint8_t> bytes) noexcept;

// The bytes begin with an MP4 file header: optional "free"/"skip" boxes, then
// an "ftyp" box whose major or a compatible brand is an MP4 brand.
bool is_mp4_file_header(std::span<const uint8_t> bytes) noexcept;

}  // namespace kolo::media_header
