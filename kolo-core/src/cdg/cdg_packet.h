// One CD+G subcode packet applied to a caller-owned screen: a 300 x 216
// indexed frame and a 16-colour palette.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
#include <cstdint>
#include <span>

namespace kolo::cdg {

inline constexpr size_t kPacketSize = 24;
inline constexpr size_t kWidth = 300;
inline constexpr size_t kHeight = 216;
inline constexpr size_t kFrameSize = kWidth * kHeight;
inline constexpr size_t kPaletteSize = 48;

// Returns whether the frame or the palette changed. `scratch` is a work area
// of the frame's size; after a scroll it holds the frame as it was before.
bool apply_packet(std::span<const uint8_t, kPacketSize> packet, std::span<uint8_t, kFrameSize> frame,
                  std::span<uint8_t, kPaletteSize> palette, std::span<uint8_t, kFrameSize> scratch);

}  // namespace kolo::cdg

extern "C" {
#endif

// Lengths must be exactly 24, 64800, 48 and 64800 (else BufferTooSmall with
// the first wrong one); buffers non-null, not wrapping and pairwise disjoint
// (else InvalidArgument). Nothing is written on a refusal.
NativeStatus kolo_cdg_apply_packet(const uint8_t* packet, uint64_t packet_length, uint8_t* frame,
                                   uint64_t frame_length, uint8_t* palette, uint64_t palette_length,
                                   uint8_t* scratch, uint64_t scratch_length, uint8_t* changed_out);

#ifdef __cplusplus
}  // extern "C"
#endif
