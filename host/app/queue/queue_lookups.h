#pragma once
// Reducing requested queue entry ids to the queued entries they name.
#include <QList>
#include <QVariantList>

namespace kolo::queue {

// A whole number from 1 to 2147483647, else 0: 2.5, NaN and texts that are
// no number name nothing.
int wholePositiveId(const QVariant& value);

// Each requested id above 0 that is queued, once, in queue order. Values
// that are not whole numbers are dropped.
QList<int> orderedQueueEntryIds(const QVariantList& requested, const QList<int>& queueOrder);

}  // namespace kolo::queue
