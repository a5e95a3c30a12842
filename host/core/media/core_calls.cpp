#include "media/core_calls.h"

#include "cdg/cdg_packet.h"
#include "rejection/rejection.h"

#include <stdexcept>

namespace kolo::core::media_calls {

void noteRejection(uint32_t target, uint32_t reason, uint64_t offset, uint64_t length, uint64_t expected,
                   uint64_t actual) {
  recordCoreRejection(CoreRejection{target, reason, offset, length, expected, actual, 0});
}

bool cdgPacket(std::span<const uint8_t> packet, std::span<uint8_t> screen, std::span<uint8_t> palette,
               std::span<uint8_t> changeMap) {
  constexpr uint32_t kCdgPacketKind = 38;
  uint8_t changed = 0;
  const NativeStatus status =
      kolo_cdg_apply_packet(packet.data(), packet.size(), screen.data(), screen.size(), palette.data(),
                            palette.size(), changeMap.data(), changeMap.size(), &changed);
  if (status.kind != 0) {
    noteRejection(kCdgPacketKind, status.kind, status.position, packet.size(), status.expected, status.actual);
    throw std::invalid_argument("CDG packet buffer admission failed");
  }
  if (changed > 1) throw std::runtime_error("CDG packet change flag is invalid");
  return changed == 1;
}

}  // namespace kolo::core::media_calls
