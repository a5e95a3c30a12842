// The next singer of the rotation and the skipped singers passed over, from
// the core's rotation step, with its refusal kept as an error code.
#pragma once

#include "admission/rotation_plan.h"

#include <QList>
#include <QVariantList>

#include <cstdint>
#include <span>

namespace kolo::transport {

struct RotationTurn {
  int nextSingerId = 0;
  QList<int> skippedSingerIds;
  // 0, or the core's refusal: 9 too many records, 10 a bad record at errorIndex.
  uint32_t error = 0;
  int64_t errorIndex = -1;
};

RotationTurn planRotationTurn(std::span<const kolo::core::RotationEntry> records, int liveSingerId);

// "id" of the first row that is "Ready" with a queued song or the live song.
int singerReadiness(const QVariantList& singerRows);

}  // namespace kolo::transport
