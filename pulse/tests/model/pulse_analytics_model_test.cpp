#include "model/pulse_analytics_model.h"

#include "analytics/history_rows.h"
#include "analytics/sample_history.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace kolo::pulse {
namespace {

// Lets every queued projection finish and its result arrive.
void settle() {
  for (int round = 0; round < 5; ++round) {
    QThreadPool::globalInstance()->waitForDone(5000);
    QCoreApplication::processEvents();
  }
}

int appliedRevision(const PulseAnalyticsModel& model) {
  return model.visibleSessionRows().isEmpty() ? -1
                                              : model.visibleSessionRows().constFirst().toMap()["projectionRevision"].toInt();
}

TEST(PulseAnalyticsModel, StartsWithTheDefaultHistoryAndAppliesItsFirstProjectionLater) {
  PulseAnalyticsModel model;
  const PublishedHistory expected = publishHistory(generateSampleHistory(kDefaultSeed));
  EXPECT_EQ(model.sessionRows(), expected.sessionRows);
  EXPECT_EQ(model.totalSessions(), expected.totalSessions);
  EXPECT_EQ(model.visibleSessionCount(), model.totalSessions());
  EXPECT_TRUE(model.visibleSessionRows().isEmpty());
  EXPECT_EQ(model.filteredSessionCount(), 0);
  EXPECT_EQ(model.maxMetricValue(), 1);
  EXPECT_EQ(model.venueName(), "Quillan's Demo Room");
  EXPECT_EQ(model.selectedMetricLabel(), "Performances");

  QSignalSpy changed(&model, &PulseAnalyticsModel::changed);
  settle();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model.filteredSessionCount(), model.totalSessions());
  EXPECT_EQ(appliedRevision(model), 1);
  int largest = 1;
  for (const QVariant& row : model.sessionRows()) largest = std::max(largest, row.toMap()["performances"].toInt());
  EXPECT_EQ(model.maxMetricValue(), largest);
}

TEST(PulseAnalyticsModel, WritesNormaliseAndAnEqualValueSchedulesNothing) {
  PulseAnalyticsModel model;
  settle();
  QSignalSpy changed(&model, &PulseAnalyticsModel::changed);
  const struct {
    std::function<void()> write;
    std::function<QVariant()> read;
    QVariant expected;
    int changes;  // the write's own notification and its projection's
  } cases[] = {
      {[&] { model.setSessionFilter("growth"); }, [&] { return model.sessionFilter(); }, "growth", 2},
      {[&] { model.setSessionFilter("growth"); }, [&] { return model.sessionFilter(); }, "growth", 0},
      {[&] { model.setSessionFilter("growth "); }, [&] { return model.sessionFilter(); }, "all", 2},
      {[&] { model.setSelectedMetric("PERFORMANCES"); }, [&] { return model.selectedMetric(); }, "performances", 0},
      {[&] { model.setSelectedMetric("minutes"); }, [&] { return model.selectedMetric(); }, "minutes", 2},
      {[&] { model.setSelectedMetric(""); }, [&] { return model.selectedMetric(); }, "performances", 2},
      {[&] { model.setMinimumMetric(6000); }, [&] { return model.minimumMetric(); }, 5000, 2},
      {[&] { model.setMinimumMetric(-3); }, [&] { return model.minimumMetric(); }, 0, 2},
      {[&] { model.setVisibleSessionCount(0); }, [&] { return model.visibleSessionCount(); }, 1, 2},
      {[&] { model.setVisibleSessionCount(-5); }, [&] { return model.visibleSessionCount(); }, 1, 0},
      {[&] { model.stepVisibleSessions(3); }, [&] { return model.visibleSessionCount(); }, 4, 2},
      {[&] { model.stepVisibleSessions(INT_MIN); }, [&] { return model.visibleSessionCount(); }, 1, 2},
      {[&] { model.setVisibleSessionCount(999); }, [&] { return model.visibleSessionCount(); }, model.totalSessions(), 2},
      {[&] { model.stepVisibleSessions(INT_MAX); }, [&] { return model.visibleSessionCount(); }, model.totalSessions(), 0},
      {[&] { model.setVisibleSessionCount(2); }, [&] { return model.visibleSessionCount(); }, 2, 2},
      {[&] { model.showAllSessions(); }, [&] { return model.visibleSessionCount(); }, model.totalSessions(), 2},
  };
  int step = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(step++);
    changed.clear();
    c.write();
    settle();
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(changed.count(), c.changes);
  }
}

TEST(PulseAnalyticsModel, OnlyTheNewestOfSeveralProjectionsIsApplied) {
  PulseAnalyticsModel model;
  settle();
  QSignalSpy changed(&model, &PulseAnalyticsModel::changed);
  model.setSelectedMetric("singers");
  model.setSessionFilter("hot");
  model.setVisibleSessionCount(30);
  EXPECT_EQ(changed.count(), 3);
  settle();
  EXPECT_EQ(changed.count(), 4) << "the two overtaken results are dropped";
  EXPECT_EQ(appliedRevision(model), 4);
  for (const QVariant& value : model.visibleSessionRows()) {
    const QVariantMap row = value.toMap();
    EXPECT_EQ(row["temperature"].toString(), "hot");
    EXPECT_LT(row["visibleIndex"].toInt(), 30);
    EXPECT_EQ(row["metricValue"], row["singers"]);
  }
}

TEST(PulseAnalyticsModel, RegenerateReplacesTheHistoryButKeepsTheViewChoices) {
  PulseAnalyticsModel model;
  model.setSelectedMetric("newSingers");
  model.setSessionFilter("newcomers");
  model.setMinimumMetric(2);
  model.setVisibleSessionCount(5);
  settle();
  const QVariantList original = model.sessionRows();
  for (const int seed : {0, 1, -1}) {
    SCOPED_TRACE(seed);
    QSignalSpy changed(&model, &PulseAnalyticsModel::changed);
    model.regenerateMockData(seed);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.sessionRows(),
              publishHistory(generateSampleHistory(static_cast<std::uint32_t>(seed))).sessionRows);
    EXPECT_EQ(model.visibleSessionCount(), model.totalSessions());
    settle();
    EXPECT_EQ(model.selectedMetric(), "newSingers");
    EXPECT_EQ(model.sessionFilter(), "newcomers");
    EXPECT_EQ(model.minimumMetric(), 2);
    for (const QVariant& row : model.visibleSessionRows()) EXPECT_GE(row.toMap()["newSingers"].toInt(), 2);
  }
  model.regenerateMockData(static_cast<int>(kDefaultSeed));
  EXPECT_EQ(model.sessionRows(), original);
}

}  // namespace
}  // namespace kolo::pulse
