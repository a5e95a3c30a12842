#pragma once
// Rows handed to the core's rotation planner, one per singer in the core's
// singer order (12 bytes each: id, has-queued byte, 3 zero bytes, state).
#include "records/singer_status.h"

#include "admission/rotation_plan.h"

#include <QList>
#include <QSet>

#include <cstddef>
#include <vector>

namespace kolo::records {

using RotationInputRow = kolo::core::RotationEntry;
static_assert(sizeof(RotationInputRow) == 12);
static_assert(offsetof(RotationInputRow, singerId) == 0);
static_assert(offsetof(RotationInputRow, hasQueuedSong) == 4);
static_assert(offsetof(RotationInputRow, state) == 8);

// Exact, case-sensitive: "Away" and "Skipped"; every other text is Ready.
kolo::core::RotationState rotationState(const QString& status);

std::vector<RotationInputRow> rotationInputRows(const QList<qint32>& singerOrder,
                                                const QSet<qint32>& singersWithQueuedSongs,
                                                const SingerStatusMap& statuses);

}  // namespace kolo::records
