#pragma once
// Where a newly added singer stands in the rotation.
#include <QList>

namespace kolo::queue {

// `existingCount` singers stood in the rotation before the add (the new one
// is at that index). Half: right after the middle of them; fair: right after
// the middle one of those who performed least (`performanceCounts` per
// rotation index). Returns `existingCount` when there is nothing to move.
int addSingerPlacement(int existingCount, int singerCount, bool fair, const QList<int>& performanceCounts);

}  // namespace kolo::queue
