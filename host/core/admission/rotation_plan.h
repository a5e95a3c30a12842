// Which singer performs next, and which skipped singers the choice passed over.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kolo::core {

enum class RotationState : uint32_t { Ready = 0, Away = 1, Skipped = 2 };

struct RotationEntry {
  int32_t singerId = 0;  // at least 1
  uint8_t hasQueuedSong = 0;  // 0 or 1
  RotationState state = RotationState::Ready;
};

struct RotationPlan {
  int32_t nextPerformerId = 0;  // 0: nobody can perform
  std::vector<int32_t> passedOver;
};

inline constexpr uint64_t kRotationMaxEntries = 10000;

// Entries in rotation order. Throws std::invalid_argument "Rotation plan
// admission failed" on a refusal (recorded).
RotationPlan planRotation(std::span<const RotationEntry> entries, int32_t liveSingerId);

}  // namespace kolo::core
