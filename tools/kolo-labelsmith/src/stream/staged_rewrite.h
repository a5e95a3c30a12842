// Replaces one byte span of a caller stream, moving the tail so the stream
// grows or shrinks, then reads the span back and compares it byte for byte.
#pragma once

#include "stream/caller_stream.h"

#include <cstdint>
#include <span>

namespace kolo::media {

inline constexpr uint64_t kStagedStreamLimit = uint64_t{1} << 32;  // 4 GiB
inline constexpr uint64_t kStagedSpanLimit = uint64_t{1} << 24;    // 16 MiB
inline constexpr uint64_t kStagedMoveChunk = uint64_t{1} << 20;    // 1 MiB

inline constexpr const char* kSpanOutOfBounds = "Replacement span exceeds staging bounds";
inline constexpr const char* kEditedTooLarge = "Edited stream exceeds 4 GiB";
inline constexpr const char* kReadbackFailed = "Exact staged span readback failed";

// Replaces [offset, offset + old_length) with `bytes`. Several spans are
// written by several calls, in an order that keeps later offsets valid.
Status write_staged_spans(const CallerStream& stream, uint64_t offset, uint64_t old_length,
                          std::span<const uint8_t> bytes);

}  // namespace kolo::media
