#include "music/preload_budget.h"

#include <QSet>
#include <algorithm>

namespace kolo::music {

qint64 mediaPreloadKindCap(int kind) { return (kind + 2) * kMediaPreloadStep; }

qint64 distinctMediaBytes(const QList<QByteArray>& blocks) {
  QSet<const char*> counted;
  qint64 total = 0;
  for (const QByteArray& block : blocks) {
    if (block.isEmpty() || counted.contains(block.constData())) continue;
    counted.insert(block.constData());
    total += block.size();
  }
  return total;
}

bool reserveMediaPreloadStep(MediaPreloadBudget& budget, int kind, qint64 cachedBytesOfKind, qint64 inMemoryBytes) {
  if (kind != kKaraokePreloadKind && kind != kMusicPreloadKind) return false;
  if (budget.reserved[kind] + cachedBytesOfKind + kMediaPreloadStep > mediaPreloadKindCap(kind)) return false;
  if (inMemoryBytes + budget.totalReserved + kMediaPreloadStep > kMediaPreloadOverallCap) return false;
  budget.totalReserved += kMediaPreloadStep;
  budget.reserved[kind] += kMediaPreloadStep;
  return true;
}

void releaseMediaPreloadStep(MediaPreloadBudget& budget, int kind) {
  if (kind != kKaraokePreloadKind && kind != kMusicPreloadKind) return;
  budget.totalReserved = std::max<qint64>(budget.totalReserved - kMediaPreloadStep, 0);
  budget.reserved[kind] = std::max<qint64>(budget.reserved[kind] - kMediaPreloadStep, 0);
}

}  // namespace kolo::music
