#include "bundle/bundle_timeline.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace sonmill {
namespace {

constexpr int kColumns = 512;

const char kPresets[] = R"([
  {"name": "Flat", "gains": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
  {"name": "Vocal Lift", "gains": [-2.0, -1.5, -1.0, -0.5, 0.0, 1.0, 1.5, 2.0, 1.5, 1.0, 0.0, -0.5, -1.0, -1.5, -2.0]},
  {"name": "Feedback Tame", "gains": [-1.0, -1.0, -1.5, -2.0, -2.5, -2.0, -1.5, -1.0, -1.5, -2.5, -2.0, -1.0, -0.5, 0.0, 0.0]},
  {"name": "Warm Room", "gains": [2.0, 1.5, 1.0, 0.5, 0.0, 0.0, -0.5, 0.0, 0.5, 0.0, -0.5, -1.0, -1.0, -1.5, -1.5]},
  {"name": "Bright Cut", "gains": [0.0, 0.0, 0.0, 0.5, 0.5, 0.0, -0.5, -1.5, -2.5, -3.0, -3.5, -4.0, -4.0, -4.0, -4.0]}
])";

}  // namespace

QVariantList trackColumns(const QList<EditSpan>& spans, const QVariantList& peaks, qint64 peakDurationMs) {
  const qint64 total = totalSpanDuration(spans);
  if (total <= 0 || peakDurationMs <= 0) return {};
  const double n = static_cast<double>(peaks.size());
  const double p = static_cast<double>(peakDurationMs);
  const double d = static_cast<double>(total);
  QVariantList columns;
  columns.reserve(kColumns);
  for (int k = 0; k < kColumns; ++k) {
    const double from = k * d / kColumns;
    const double to = (k + 1) * d / kColumns;
    double value = 0;
    double o = 0;
    for (const EditSpan& span : spans) {
      const double s = static_cast<double>(span.start);
      const double length = static_cast<double>(span.end - span.start);
      const double lo = std::max(o, from);
      const double hi = std::min(o + length, to);
      if (hi > lo) {
        const auto first = static_cast<qsizetype>(std::max(0.0, std::floor((s + lo - o) / p * n)));
        const auto last = static_cast<qsizetype>(std::min(std::ceil((s + hi - o) / p * n), n));
        for (qsizetype i = first; i < last; ++i) value = std::max(value, peaks[i].toDouble());
      }
      o += length;
    }
    columns.append(value);
  }
  return columns;
}

QVariantList eqGainsAt(const QList<EqPoint>& points, qint64 sourceTime) {
  QVariantList gains(kBundleEqBands, 0.0);
  for (const EqPoint& point : points) {
    if (point.sourceTime > sourceTime) break;
    gains.clear();
    for (const double gain : point.gains) gains.append(gain);
  }
  return gains;
}

QVariantList eqPointsOnTimeline(const QList<EqPoint>& points, const QList<EditSpan>& spans) {
  QVariantList listed;
  for (const EqPoint& point : points) {
    qint64 outputStart = 0;
    for (const EditSpan& span : spans) {
      if (span.start <= point.sourceTime && point.sourceTime < span.end)
        listed.append(QVariantMap{{"sourceTime", point.sourceTime},
                                  {"outputTime", point.sourceTime - span.start + outputStart}});
      outputStart += span.end - span.start;
    }
  }
  return listed;
}

QList<EqPoint> withEqPoint(QList<EqPoint> points, const EqPoint& point) {
  const auto at = std::lower_bound(points.begin(), points.end(), point.sourceTime,
                                   [](const EqPoint& p, qint64 t) { return p.sourceTime < t; });
  if (at != points.end() && at->sourceTime == point.sourceTime) {
    at->gains = point.gains;
  } else {
    points.insert(at, point);
  }
  return points;
}

QVariantList bundleEqPresets() { return QJsonDocument::fromJson(kPresets).array().toVariantList(); }

}  // namespace sonmill
