// The dashboard's one data source ("pulseAnalytics"): a generated sample
// history and its visible projection, computed on the global thread pool.
#pragma once

#include "analytics/history_rows.h"
#include "analytics/session_projection.h"

#include <QObject>
#include <QString>
#include <QVariantList>

namespace kolo::pulse {

class PulseAnalyticsModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariantList sessionRows READ sessionRows NOTIFY changed)
  Q_PROPERTY(QVariantList visibleSessionRows READ visibleSessionRows NOTIFY changed)
  Q_PROPERTY(QVariantList singerRows READ singerRows NOTIFY changed)
  Q_PROPERTY(QVariantList ownerQuestionRows READ ownerQuestionRows NOTIFY changed)
  Q_PROPERTY(int totalSessions READ totalSessions NOTIFY changed)
  Q_PROPERTY(int visibleSessionCount READ visibleSessionCount WRITE setVisibleSessionCount NOTIFY changed)
  Q_PROPERTY(int maxMetricValue READ maxMetricValue NOTIFY changed)
  Q_PROPERTY(int totalPerformances READ totalPerformances NOTIFY changed)
  Q_PROPERTY(int uniqueSingerCount READ uniqueSingerCount NOTIFY changed)
  Q_PROPERTY(int returningSingerCount READ returningSingerCount NOTIFY changed)
  Q_PROPERTY(int communityGravity READ communityGravity NOTIFY changed)
  Q_PROPERTY(QString gravityLabel READ gravityLabel NOTIFY changed)
  Q_PROPERTY(QString selectedMetric READ selectedMetric WRITE setSelectedMetric NOTIFY changed)
  Q_PROPERTY(QString selectedMetricLabel READ selectedMetricLabel NOTIFY changed)
  Q_PROPERTY(QString selectedMetricDescription READ selectedMetricDescription NOTIFY changed)
  Q_PROPERTY(QString sessionFilter READ sessionFilter WRITE setSessionFilter NOTIFY changed)
  Q_PROPERTY(int minimumMetric READ minimumMetric WRITE setMinimumMetric NOTIFY changed)
  Q_PROPERTY(int filteredSessionCount READ filteredSessionCount NOTIFY changed)
  Q_PROPERTY(QString venueName READ venueName NOTIFY changed)

 public:
  explicit PulseAnalyticsModel(QObject* parent = nullptr);
  ~PulseAnalyticsModel() override;

  Q_INVOKABLE void regenerateMockData(int seed);
  Q_INVOKABLE void showAllSessions();
  Q_INVOKABLE void stepVisibleSessions(int delta);

  QVariantList sessionRows() const { return history_.sessionRows; }
  QVariantList visibleSessionRows() const { return visibleSessionRows_; }
  QVariantList singerRows() const { return history_.singerRows; }
  QVariantList ownerQuestionRows() const { return history_.ownerQuestionRows; }
  int totalSessions() const { return history_.totalSessions; }
  int visibleSessionCount() const { return visibleSessionCount_; }
  int maxMetricValue() const { return maxMetricValue_; }
  int totalPerformances() const { return history_.totalPerformances; }
  int uniqueSingerCount() const { return history_.uniqueSingerCount; }
  int returningSingerCount() const { return history_.returningSingerCount; }
  int communityGravity() const { return history_.communityGravity; }
  QString gravityLabel() const { return history_.gravityLabel; }
  QString selectedMetric() const { return selectedMetric_; }
  QString selectedMetricLabel() const { return metricDefinition(selectedMetric_).label; }
  QString selectedMetricDescription() const { return metricDefinition(selectedMetric_).description; }
  QString sessionFilter() const { return sessionFilter_; }
  int minimumMetric() const { return minimumMetric_; }
  int filteredSessionCount() const { return static_cast<int>(visibleSessionRows_.size()); }
  QString venueName() const { return venueName_; }

  void setVisibleSessionCount(int count);
  void setSelectedMetric(const QString& metric);
  void setSessionFilter(const QString& filter);
  void setMinimumMetric(int minimum);

 signals:
  void changed();

 private:
  void scheduleVisibleProjection();
  void applyProjection(const ProjectionResult& result);
  // Stores a normalised value that differs, then projects and notifies.
  template <typename T>
  void writeProjected(T& field, const T& value);

  PublishedHistory history_;
  QVariantList visibleSessionRows_;
  int visibleSessionCount_ = 0;
  int maxMetricValue_ = 1;
  int projectionRevision_ = 0;
  QString selectedMetric_ = QStringLiteral("performances");
  QString sessionFilter_ = QStringLiteral("all");
  int minimumMetric_ = 0;
  QString venueName_ = QStringLiteral("Quillan's Demo Room");
};

}  // namespace kolo::pulse
