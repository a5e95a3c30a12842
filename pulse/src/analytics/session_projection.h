// The visible part of the history: sessions up to the timeline position,
// measured by the selected metric, kept when they pass the filter and the
// minimum, annotated for the graphs. Runs on a worker; reads only its request.
#pragma once

#include <QString>
#include <QVariantList>

namespace kolo::pulse {

struct MetricDefinition {
  QString name;  // the normalised selectedMetric
  QString key;   // the session-row key measured
  QString label;
  QString description;
};

// Any text outside the catalogue measures performances.
const MetricDefinition& metricDefinition(const QString& metric);
// "all" for any text outside the filter table.
QString normalizedSessionFilter(const QString& filter);
int clampedMinimumMetric(int minimum);
// 1..total when the history is not empty, else 0.
int clampedVisibleCount(int count, int totalSessions);

struct ProjectionRequest {
  QVariantList rows;
  int visibleCount = 0;
  QString metric;
  QString filter;
  int minimum = 0;
  int revision = 0;
};

struct ProjectionResult {
  QVariantList rows;
  int maxMetricValue = 1;
  int projectionRevision = 0;
};

ProjectionResult projectVisibleSessions(const ProjectionRequest& request);

}  // namespace kolo::pulse
