#include "analytics/session_projection.h"

#include <QVariantMap>

#include <algorithm>
#include <array>

namespace kolo::pulse {
namespace {

const std::array<MetricDefinition, 5>& metricCatalogue() {
  static const std::array<MetricDefinition, 5> catalogue = {{
      {"performances", "performances", "Performances", "Each graph uses completed karaoke performances per session."},
      {"singers", "singers", "Active singers", "Each graph uses unique active singers per session."},
      {"newSingers", "newSingers", "New singers", "Each graph highlights first observed singer appearances."},
      {"returningSingers", "returningSingers", "Returning singers",
       "Each graph highlights returning community participation."},
      {"minutes", "minutes", "Singing minutes", "Each graph uses estimated singing minutes per session."},
  }};
  return catalogue;
}

constexpr double kReturningCoreShare = 0.62;

double returningShare(const QVariantMap& row) {
  const int singers = row.value(QStringLiteral("singers")).toInt();
  return singers < 1 ? 0.0 : row.value(QStringLiteral("returningSingers")).toDouble() / singers;
}

bool passesFilter(const QString& filter, const QVariantMap& row, int delta) {
  if (filter == QLatin1String("hot")) return row.value(QStringLiteral("temperature")).toString() == QLatin1String("hot");
  if (filter == QLatin1String("growth")) return delta > 0;
  if (filter == QLatin1String("newcomers")) return row.value(QStringLiteral("newSingers")).toInt() > 0;
  if (filter == QLatin1String("returning"))
    return row.value(QStringLiteral("singers")).toInt() > 0 && returningShare(row) >= kReturningCoreShare;
  return true;
}

}  // namespace

const MetricDefinition& metricDefinition(const QString& metric) {
  const auto& catalogue = metricCatalogue();
  const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&](const MetricDefinition& entry) { return entry.name == metric; });
  return found == catalogue.end() ? catalogue.front() : *found;
}

QString normalizedSessionFilter(const QString& filter) {
  static const QStringList known = {"hot", "growth", "newcomers", "returning"};
  return known.contains(filter) ? filter : QStringLiteral("all");
}

int clampedMinimumMetric(int minimum) { return std::clamp(minimum, 0, 5000); }

int clampedVisibleCount(int count, int totalSessions) {
  return std::clamp(count, totalSessions > 0 ? 1 : 0, totalSessions);
}

ProjectionResult projectVisibleSessions(const ProjectionRequest& request) {
  ProjectionResult result;
  result.projectionRevision = request.revision;
  const QString& key = metricDefinition(request.metric).key;
  const QString filter = normalizedSessionFilter(request.filter);
  const int limit = std::clamp(request.visibleCount, 0, static_cast<int>(request.rows.size()));
  int previous = 0;
  for (int i = 0; i < limit; ++i) {
    QVariantMap row = request.rows.at(i).toMap();
    const int value = row.value(key).toInt();
    const int delta = i > 0 ? value - previous : 0;
    previous = value;
    if (value < request.minimum || !passesFilter(filter, row, delta)) continue;
    row.insert(QStringLiteral("metricValue"), value);
    row.insert(QStringLiteral("delta"), delta);
    row.insert(QStringLiteral("visibleIndex"), i);
    row.insert(QStringLiteral("filteredIndex"), static_cast<int>(result.rows.size()));
    row.insert(QStringLiteral("projectionRevision"), request.revision);
    row.insert(QStringLiteral("returningShare"), returningShare(row));
    result.maxMetricValue = std::max(result.maxMetricValue, value);
    result.rows.append(row);
  }
  return result;
}

}  // namespace kolo::pulse
