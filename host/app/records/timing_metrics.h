#pragma once
// Running statistics of timing labels (the diagnostics timing rows).
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace kolo::records {

inline constexpr int kTimingDetailLimit = 240;

struct TimingStat {
  quint64 count = 0;
  double totalMs = 0;
  double minimumMs = 0;
  double maximumMs = 0;
  double lastMs = 0;
  QString detail;  // latest non-empty detail, at most 240 units
  bool operator==(const TimingStat&) const = default;
};

using TimingStats = QHash<QString, TimingStat>;

// Accepts a sample only while diagnostics are on, for a non-empty label and
// a finite, non-negative time; a refused sample changes nothing.
bool recordTimingSample(TimingStats& stats, bool diagnosticsEnabled, const QString& label,
                        double milliseconds, const QString& detail);

// {"name", "count", "total", "minimum", "maximum", "last", "detail", "average"}.
QVariantMap timingRow(const QString& label, const TimingStat& stat);

}  // namespace kolo::records
