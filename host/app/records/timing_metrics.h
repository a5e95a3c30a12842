#pragma once
// Running statistics per timing label (the diagnostics timing rows).
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::records {

inline constexpr int kTimingDetailLimit = 240;

struct TimingMetric {
  QString name;
  quint64 count = 0;
  double totalMs = 0;
  double minimumMs = 0;
  double maximumMs = 0;
  double lastMs = 0;
  QString detail;  // latest non-empty detail, at most 240 units
  bool operator==(const TimingMetric&) const = default;
};

using TimingMetrics = QHash<QString, TimingMetric>;

struct TimingMetricUpdate {
  TimingMetric metric;
  bool accepted = false;
};

// Folds one sample into `previous`. Refused while diagnostics are off, for an
// empty label and for a time that is not finite or negative; a refused
// sample returns `previous` unchanged.
TimingMetricUpdate updateTimingMetric(bool diagnosticsEnabled, const QString& label, double milliseconds,
                                      const QString& detail, const TimingMetric& previous);

// Looks the label up, updates it and stores the result when accepted.
bool recordTimingSample(TimingMetrics& metrics, bool diagnosticsEnabled, const QString& label,
                        double milliseconds, const QString& detail);

// {"name", "count", "average", "maximum", "last", "minimum", "total", "detail"}.
QVariantMap timingRow(const TimingMetric& metric);

// Every metric as a row, largest maximum first; equal maxima by name in
// UTF-16 order ("B" before "a").
QVariantList timingRowsFromMetrics(const TimingMetrics& metrics);

}  // namespace kolo::records
