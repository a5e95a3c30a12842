#pragma once
// Small summaries the operator state hands to its panels and windows.
#include <QRect>
#include <QString>

namespace kolo::records {

// One queued entry, in queue order.
struct QueueEntrySummary {
  qint32 singerId = 0;
  QString singer;
  QString title;
};

// One display, in the order the display inventory lists them.
struct ScreenEntry {
  QString name;
  QRect geometry;
};

}  // namespace kolo::records
