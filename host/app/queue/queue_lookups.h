#pragma once
// Reducing requested queue entry ids to the queued entries they name.
#include <QList>
#include <QVariantList>

namespace kolo::queue {

// Each requested id above 0 that is queued, once, in queue order. Values
// that are not whole numbers are dropped.
QList<int> orderedQueueEntryIds(const QVariantList& requested, const QList<int>& queueOrder);

}  // namespace kolo::queue
