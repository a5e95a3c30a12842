#include "queue/queue_lookups.h"

#include <QSet>

#include <cmath>

namespace kolo::queue {
int wholePositiveId(const QVariant& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number) || number != std::floor(number) || number <= 0 || number > 2147483647.0) return 0;
  return static_cast<int>(number);
}

QList<int> orderedQueueEntryIds(const QVariantList& requested, const QList<int>& queueOrder) {
  QSet<int> wanted;
  for (const QVariant& value : requested)
    if (const int id = wholePositiveId(value); id > 0) wanted.insert(id);
  QList<int> ordered;
  if (wanted.isEmpty()) return ordered;
  for (const int id : queueOrder)
    if (wanted.contains(id)) ordered.append(id);
  return ordered;
}

}  // namespace kolo::queue
