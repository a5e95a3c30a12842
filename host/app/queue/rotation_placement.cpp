#include "queue/rotation_placement.h"

#include <algorithm>

namespace kolo::queue {

int addSingerPlacement(int existingCount, int singerCount, bool fair, const QList<int>& performanceCounts) {
  if (existingCount <= 0 || existingCount >= singerCount) return existingCount;
  const auto countAt = [&](int i) { return i < performanceCounts.size() ? performanceCounts[i] : 0; };
  QList<int> candidates;
  int least = 0;
  if (fair) {
    least = countAt(0);
    for (int i = 1; i < existingCount; ++i) least = std::min(least, countAt(i));
  }
  for (int i = 0; i < existingCount; ++i)
    if (!fair || countAt(i) == least) candidates.append(i);
  const int middle = std::max((int(candidates.size()) + 1) / 2, 1) - 1;
  return std::min(existingCount, candidates[middle] + 1);
}

}  // namespace kolo::queue
