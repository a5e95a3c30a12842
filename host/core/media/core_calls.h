// The rejection note of the media services and the CD+G packet interpreter
// wrapper, both recording in the calling thread's rejection collector.
#pragma once

#include <cstdint>
#include <span>

namespace kolo::core::media_calls {

// Counts one refusal in the calling thread's rejection collector.
void noteRejection(uint32_t target, uint32_t reason, uint64_t offset, uint64_t length,
                   uint64_t expected, uint64_t actual);

// Applies one 24-byte CD+G packet to the screen and palette; true when either
// changed. Throws std::invalid_argument "CDG packet buffer admission failed"
// on a refusal (recorded, kind 38).
bool cdgPacket(std::span<const uint8_t> packet, std::span<uint8_t> screen, std::span<uint8_t> palette,
               std::span<uint8_t> changeMap);

}  // namespace kolo::core::media_calls
