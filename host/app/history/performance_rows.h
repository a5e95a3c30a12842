// The performed history as the window shows it: one row map and one line per
// performance, newest first.
#pragma once

#include <QString>
#include <QVariantMap>

namespace kolo::history {

// One history entry of the core, texts already decoded.
struct PerformanceEntry {
  int id = 0;
  int songId = 0;
  int singerId = 0;
  QString singer;
  QString title;
  QString artist;
  QString provider;
  QString path;
  double playedAt = 0;
  QVariantMap performers;  // {"partners", "performers"}
};

// "h:mm AP" in local time, or "Unknown" when the time is 0 or less.
QString playedText(double playedAt);

// "singer - title / artist" with "Untitled" for an empty title and no
// " / " part without an artist.
QString performanceLine(const PerformanceEntry& entry);

// The row map; "venueRegular" from the venue's records under the singer key.
QVariantMap performanceRow(const PerformanceEntry& entry, const QVariantMap& venueSingerRecords);

}  // namespace kolo::history
