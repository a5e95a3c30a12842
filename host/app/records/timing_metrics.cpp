#include "records/timing_metrics.h"

#include "records/cleaned_text.h"

#include <algorithm>
#include <cmath>

namespace kolo::records {

TimingMetricUpdate updateTimingMetric(bool diagnosticsEnabled, const QString& label, double milliseconds,
                                      const QString& detail, const TimingMetric& previous) {
  if (!diagnosticsEnabled || label.isEmpty() || !std::isfinite(milliseconds) || milliseconds < 0)
    return {previous, false};
  TimingMetric m = previous;
  m.name = label;
  // The extremes are those of the accepted samples, so the first one sets both.
  m.minimumMs = m.count == 0 ? milliseconds : std::min(m.minimumMs, milliseconds);
  m.maximumMs = std::max(m.maximumMs, milliseconds);
  ++m.count;
  m.totalMs += milliseconds;
  m.lastMs = milliseconds;
  if (!detail.isEmpty()) m.detail = cutText(detail, kTimingDetailLimit);
  return {m, true};
}

bool recordTimingSample(TimingMetrics& metrics, bool diagnosticsEnabled, const QString& label,
                        double milliseconds, const QString& detail) {
  const auto found = metrics.constFind(label);
  TimingMetricUpdate update = updateTimingMetric(diagnosticsEnabled, label, milliseconds, detail,
                                                 found == metrics.cend() ? TimingMetric{} : *found);
  if (update.accepted) metrics.insert(label, std::move(update.metric));
  return update.accepted;
}

QVariantMap timingRow(const TimingMetric& m) {
  return {{QStringLiteral("name"), m.name},
          {QStringLiteral("count"), m.count},
          {QStringLiteral("average"), m.count == 0 ? 0.0 : m.totalMs / double(m.count)},
          {QStringLiteral("maximum"), m.maximumMs},
          {QStringLiteral("last"), m.lastMs},
          {QStringLiteral("minimum"), m.minimumMs},
          {QStringLiteral("total"), m.totalMs},
          {QStringLiteral("detail"), m.detail}};
}

QVariantList timingRowsFromMetrics(const TimingMetrics& metrics) {
  QList<const TimingMetric*> sorted;
  sorted.reserve(metrics.size());
  for (const TimingMetric& m : metrics) sorted.append(&m);
  std::sort(sorted.begin(), sorted.end(), [](const TimingMetric* a, const TimingMetric* b) {
    if (a->maximumMs != b->maximumMs) return a->maximumMs > b->maximumMs;
    return a->name < b->name;
  });
  QVariantList rows;
  rows.reserve(sorted.size());
  for (const TimingMetric* m : sorted) rows.append(timingRow(*m));
  return rows;
}

}  // namespace kolo::records
