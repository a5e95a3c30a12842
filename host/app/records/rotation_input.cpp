#include "records/rotation_input.h"

#include <cstring>

namespace kolo::records {

using kolo::core::RotationState;

RotationState rotationState(const QString& status) {
  if (status == kStatusAway) return RotationState::Away;
  if (status == kStatusSkipped) return RotationState::Skipped;
  return RotationState::Ready;
}

std::vector<RotationInputRow> rotationInputRows(const QList<qint32>& singerOrder,
                                                const QSet<qint32>& singersWithQueuedSongs,
                                                const SingerStatusMap& statuses) {
  // The rows cross into the core as bytes: padding is zeroed, then only the
  // fields are written.
  std::vector<RotationInputRow> rows(static_cast<std::size_t>(singerOrder.size()));
  std::memset(static_cast<void*>(rows.data()), 0, rows.size() * sizeof(RotationInputRow));
  for (qsizetype i = 0; i < singerOrder.size(); ++i) {
    const qint32 id = singerOrder[i];
    RotationInputRow& row = rows[static_cast<std::size_t>(i)];
    row.singerId = id;
    row.hasQueuedSong = singersWithQueuedSongs.contains(id) ? 1 : 0;
    row.state = rotationState(singerStatus(statuses, id));
  }
  return rows;
}

}  // namespace kolo::records
