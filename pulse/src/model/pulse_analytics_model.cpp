#include "model/pulse_analytics_model.h"

#include "analytics/sample_history.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <climits>

namespace kolo::pulse {

PulseAnalyticsModel::PulseAnalyticsModel(QObject* parent) : QObject(parent) {
  regenerateMockData(static_cast<int>(kDefaultSeed));
}

PulseAnalyticsModel::~PulseAnalyticsModel() = default;

void PulseAnalyticsModel::regenerateMockData(int seed) {
  history_ = publishHistory(generateSampleHistory(static_cast<std::uint32_t>(seed)));
  visibleSessionCount_ = history_.totalSessions;
  scheduleVisibleProjection();
  emit changed();
}

template <typename T>
void PulseAnalyticsModel::writeProjected(T& field, const T& value) {
  if (field == value) return;
  field = value;
  scheduleVisibleProjection();
  emit changed();
}

void PulseAnalyticsModel::setVisibleSessionCount(int count) {
  writeProjected(visibleSessionCount_, clampedVisibleCount(count, totalSessions()));
}

void PulseAnalyticsModel::stepVisibleSessions(int delta) {
  // Widened so that a huge delta cannot wrap around.
  const qint64 target = qint64(visibleSessionCount_) + delta;
  writeProjected(visibleSessionCount_,
                 clampedVisibleCount(static_cast<int>(std::clamp<qint64>(target, INT_MIN, INT_MAX)), totalSessions()));
}

void PulseAnalyticsModel::showAllSessions() { writeProjected(visibleSessionCount_, totalSessions()); }

void PulseAnalyticsModel::setSelectedMetric(const QString& metric) {
  writeProjected(selectedMetric_, metricDefinition(metric).name);
}

void PulseAnalyticsModel::setSessionFilter(const QString& filter) {
  writeProjected(sessionFilter_, normalizedSessionFilter(filter));
}

void PulseAnalyticsModel::setMinimumMetric(int minimum) { writeProjected(minimumMetric_, clampedMinimumMetric(minimum)); }

void PulseAnalyticsModel::scheduleVisibleProjection() {
  const ProjectionRequest request{history_.sessionRows,   visibleSessionCount_, selectedMetric_,
                                  sessionFilter_, minimumMetric_,       ++projectionRevision_};
  auto* watcher = new QFutureWatcher<ProjectionResult>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    const ProjectionResult result = watcher->result();
    watcher->deleteLater();
    applyProjection(result);
  });
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), projectVisibleSessions, request));
}

void PulseAnalyticsModel::applyProjection(const ProjectionResult& result) {
  // A newer request is on its way: its result replaces this one.
  if (result.projectionRevision != projectionRevision_) return;
  visibleSessionRows_ = result.rows;
  maxMetricValue_ = result.maxMetricValue;
  emit changed();
}

}  // namespace kolo::pulse
