#include "records/timing_stat.h"

#include "records/cleaned_text.h"

#include <algorithm>
#include <cmath>

namespace kolo::records {

bool recordTimingSample(TimingStats& stats, bool diagnosticsEnabled, const QString& label,
                        double milliseconds, const QString& detail) {
  if (!diagnosticsEnabled || label.isEmpty() || !std::isfinite(milliseconds) || milliseconds < 0)
    return false;
  TimingStat& stat = stats[label];
  // The extremes are those of the accepted samples, so the first one sets both.
  stat.minimumMs = stat.count == 0 ? milliseconds : std::min(stat.minimumMs, milliseconds);
  stat.maximumMs = stat.count == 0 ? milliseconds : std::max(stat.maximumMs, milliseconds);
  ++stat.count;
  stat.totalMs += milliseconds;
  stat.lastMs = milliseconds;
  if (!detail.isEmpty()) stat.detail = cutText(detail, kTimingDetailLimit);
  return true;
}

QVariantMap timingRow(const QString& label, const TimingStat& stat) {
  return {{QStringLiteral("name"), label},
          {QStringLiteral("count"), stat.count},
          {QStringLiteral("total"), stat.totalMs},
          {QStringLiteral("minimum"), stat.minimumMs},
          {QStringLiteral("maximum"), stat.maximumMs},
          {QStringLiteral("last"), stat.lastMs},
          {QStringLiteral("detail"), stat.detail},
          {QStringLiteral("average"), stat.count == 0 ? 0.0 : stat.totalMs / double(stat.count)}};
}

}  // namespace kolo::records
