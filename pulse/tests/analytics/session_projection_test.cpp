#include "analytics/session_projection.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <numeric>

namespace kolo::pulse {
namespace {

QVariantMap night(int performances, int singers, int returning, const char* temperature, int newSingers = 0) {
  return {{"performances", performances}, {"singers", singers},       {"returningSingers", returning},
          {"newSingers", newSingers},     {"minutes", performances * 10}, {"temperature", temperature}};
}

// Performances 10, 30 (hot), 20, 40 (hot), 25.
QVariantList fiveNights() {
  return {night(10, 10, 7, "building", 3), night(30, 13, 8, "hot"), night(20, 10, 5, "warm", 1),
          night(40, 20, 14, "hot"), night(25, 12, 9, "warm", 2)};
}

ProjectionRequest request(const QString& filter, int visibleCount = 5, int minimum = 0,
                          const QString& metric = "performances") {
  return {fiveNights(), visibleCount, metric, filter, minimum, 7};
}

std::vector<int> kept(const ProjectionResult& result, const char* key) {
  std::vector<int> values;
  for (const QVariant& row : result.rows) values.push_back(row.toMap().value(key).toInt());
  return values;
}

TEST(MetricCatalogue, UnknownTextsMeasurePerformances) {
  const struct {
    const char* written;
    const char* stored;
    const char* label;
  } cases[] = {{"singers", "singers", "Active singers"},
               {"newSingers", "newSingers", "New singers"},
               {"returningSingers", "returningSingers", "Returning singers"},
               {"minutes", "minutes", "Singing minutes"},
               {"performances", "performances", "Performances"},
               {"", "performances", "Performances"},
               {"PERFORMANCES", "performances", "Performances"},
               {"growth ", "performances", "Performances"}};
  for (const auto& c : cases) {
    const MetricDefinition& metric = metricDefinition(c.written);
    EXPECT_EQ(metric.name, c.stored) << c.written;
    EXPECT_EQ(metric.key, c.stored) << c.written;
    EXPECT_EQ(metric.label, c.label) << c.written;
  }
  EXPECT_EQ(metricDefinition("minutes").description, "Each graph uses estimated singing minutes per session.");
}

TEST(SessionFilter, UnknownTextsShowAllNights) {
  const struct {
    const char* written;
    const char* stored;
  } cases[] = {{"hot", "hot"}, {"growth", "growth"},  {"newcomers", "newcomers"},   {"returning", "returning"},
               {"", "all"},    {"growth ", "all"},    {"PERFORMANCES", "all"},      {"Hot", "all"}};
  for (const auto& c : cases) EXPECT_EQ(normalizedSessionFilter(c.written), c.stored) << c.written;
}

TEST(ProjectionBounds, MinimumAndTimelineAreClamped) {
  EXPECT_EQ(clampedMinimumMetric(-3), 0);
  EXPECT_EQ(clampedMinimumMetric(6000), 5000);
  EXPECT_EQ(clampedMinimumMetric(17), 17);
  const struct {
    int count, total, expected;
  } cases[] = {{0, 68, 1}, {-5, 68, 1}, {999, 68, 68}, {40, 68, 40}, {5, 0, 0}, {-5, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(clampedVisibleCount(c.count, c.total), c.expected) << c.count;
}

TEST(Projection, FiltersMeasureDeltaAgainstThePreviousNightInDateOrder) {
  const struct {
    const char* filter;
    int minimum;
    std::vector<int> visibleIndexes;
    std::vector<int> deltas;
  } cases[] = {
      {"all", 0, {0, 1, 2, 3, 4}, {0, 20, -10, 20, -15}},
      {"hot", 0, {1, 3}, {20, 20}},  // night 3 measured against the dropped night 2
      {"growth", 0, {1, 3}, {20, 20}},
      {"newcomers", 0, {0, 2, 4}, {0, -10, -15}},
      {"returning", 0, {0, 3, 4}, {0, 20, -15}},  // 7/10 and 14/20 pass, 8/13 does not
      {"all", 25, {1, 3, 4}, {20, 20, -15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " min " + std::to_string(c.minimum));
    const ProjectionResult result = projectVisibleSessions(request(c.filter, 5, c.minimum));
    EXPECT_EQ(kept(result, "visibleIndex"), c.visibleIndexes);
    EXPECT_EQ(kept(result, "delta"), c.deltas);
    std::vector<int> sequence(c.visibleIndexes.size());
    std::iota(sequence.begin(), sequence.end(), 0);
    EXPECT_EQ(kept(result, "filteredIndex"), sequence);
  }
}

TEST(Projection, AnnotatesKeptRowsAndRaisesTheLargestValue) {
  const ProjectionResult result = projectVisibleSessions(request("hot"));
  EXPECT_EQ(result.projectionRevision, 7);
  EXPECT_EQ(result.maxMetricValue, 40);
  const QVariantMap row = result.rows[1].toMap();
  EXPECT_EQ(row["metricValue"].toInt(), 40);
  EXPECT_EQ(row["projectionRevision"].toInt(), 7);
  EXPECT_DOUBLE_EQ(row["returningShare"].toDouble(), 0.7);
  EXPECT_EQ(row["temperature"].toString(), "hot") << "the session row's own keys stay";
}

TEST(Projection, TheTimelineLimitsTheNightsConsidered) {
  const struct {
    int visibleCount;
    std::vector<int> visibleIndexes;
  } cases[] = {{2, {0, 1}}, {0, {}}, {-5, {}}, {999, {0, 1, 2, 3, 4}}};
  for (const auto& c : cases) EXPECT_EQ(kept(projectVisibleSessions(request("all", c.visibleCount)), "visibleIndex"), c.visibleIndexes);
}

TEST(Projection, TheSelectedMetricIsMeasured) {
  const ProjectionResult result = projectVisibleSessions(request("all", 5, 0, "returningSingers"));
  EXPECT_EQ(kept(result, "metricValue"), std::vector<int>({7, 8, 5, 14, 9}));
  EXPECT_EQ(result.maxMetricValue, 14);
  EXPECT_EQ(kept(projectVisibleSessions(request("all", 2, 0, "bogus")), "metricValue"), std::vector<int>({10, 30}));
}

TEST(Projection, NothingKeptLeavesAnEmptyResultWithLargestValueOne) {
  const ProjectionResult result = projectVisibleSessions(request("all", 5, 5000));
  EXPECT_TRUE(result.rows.isEmpty());
  EXPECT_EQ(result.maxMetricValue, 1);
}

TEST(Projection, MissingKeysAndTextsCountAsZero) {
  const QVariantList rows = {QVariantMap{}, QVariantMap{{"performances", "many"}, {"singers", 0}},
                             QVariant(QStringLiteral("not a row")), QVariantMap{{"performances", 3}}};
  const ProjectionResult result = projectVisibleSessions({rows, 4, "performances", "all", 0, 1});
  EXPECT_EQ(kept(result, "metricValue"), std::vector<int>({0, 0, 0, 3}));
  EXPECT_EQ(kept(result, "delta"), std::vector<int>({0, 0, 0, 3}));
  EXPECT_EQ(result.rows[1].toMap()["returningShare"].toDouble(), 0.0);
  EXPECT_TRUE(projectVisibleSessions({rows, 4, "performances", "returning", 0, 1}).rows.isEmpty());
}

}  // namespace
}  // namespace kolo::pulse
