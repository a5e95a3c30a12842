#include "analytics/history_rows.h"

#include <gtest/gtest.h>

namespace kolo::pulse {
namespace {

SessionRecord night(const char* date, int performances, int singers, int newSingers, int durationMinutes,
                    int queuePeak = 3) {
  SessionRecord s;
  s.date = QString::fromLatin1(date);
  s.performances = performances;
  s.singers = singers;
  s.newSingers = newSingers;
  s.returningSingers = singers - newSingers;
  s.durationMinutes = durationMinutes;
  s.queuePeak = queuePeak;
  return s;
}

SingerRecord singer(const char* name, int performances, int sessions) {
  SingerRecord s;
  s.name = QString::fromUtf8(name);
  s.performances = performances;
  s.sessions = sessions;
  return s;
}

TEST(SessionRow, NamesTheDayAndMonthInEnglishAndDerivesPaceAndEngagement) {
  const QVariantMap row = sessionRow(night("2026-01-03", 31, 14, 2, 193, 9));
  EXPECT_EQ(row["weekday"].toString(), "Sat");
  EXPECT_EQ(row["weekdayIndex"].toInt(), 6);
  EXPECT_EQ(row["month"].toString(), "Jan");
  EXPECT_DOUBLE_EQ(row["playsPerHour"].toDouble(), 9.6);  // 31 / 193 * 600 = 96.37
  // 12 * 2.1 + 31 * 1.3 + 2 * 2.8 + 9 * 1.4 = 83.7
  EXPECT_EQ(row["engagementScore"].toInt(), 84);
  EXPECT_EQ(row["temperature"].toString(), "warm");
  EXPECT_EQ(row["date"].toString(), "2026-01-03");
}

TEST(SessionRow, EngagementIsCappedAndANightWithoutDurationHasNoPace) {
  const QVariantMap row = sessionRow(night("2026-12-25", 80, 40, 20, 0, 40));
  EXPECT_EQ(row["engagementScore"].toInt(), 100);
  EXPECT_EQ(row["playsPerHour"].toDouble(), 0.0);
  EXPECT_EQ(row["weekday"].toString(), "Fri");
  EXPECT_EQ(row["month"].toString(), "Dec");
}

TEST(SessionTemperature, FirstMatchingBandWins) {
  const struct {
    int performances, singers;
    const char* expected;
  } cases[] = {{34, 1, "hot"},       {1, 20, "hot"},       {33, 19, "warm"},  {18, 1, "warm"},
               {1, 11, "warm"},      {17, 10, "building"}, {8, 1, "building"}, {1, 6, "building"},
               {7, 5, "cool"},       {0, 0, "cool"}};
  for (const auto& c : cases)
    EXPECT_EQ(sessionTemperature(c.performances, c.singers), c.expected) << c.performances << "/" << c.singers;
}

TEST(GravityLabel, Bands) {
  EXPECT_EQ(gravityLabelFor(70), "strong community gravity");
  EXPECT_EQ(gravityLabelFor(69), "forming community gravity");
  EXPECT_EQ(gravityLabelFor(45), "forming community gravity");
  EXPECT_EQ(gravityLabelFor(44), "early community signal");
}

TEST(PublishHistory, OrdersTheRosterBySessionsThenPerformancesThenNameByCodeUnit) {
  SampleHistory history;
  history.sessions = {night("2026-01-02", 10, 5, 5, 150), night("2026-01-09", 12, 5, 0, 150)};
  history.roster = {singer("bea", 4, 2), singer("Zed", 4, 2), singer("Amy", 9, 2), singer("Cyd", 1, 7)};
  const PublishedHistory out = publishHistory(history);
  QStringList order;
  for (const QVariant& row : out.singerRows) order << row.toMap()["name"].toString();
  EXPECT_EQ(order, QStringList({"Cyd", "Amy", "Zed", "bea"}));  // "Z" (U+005A) before "b" (U+0062)
  const QVariantMap amy = out.singerRows[1].toMap();
  EXPECT_DOUBLE_EQ(amy["strength"].toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(amy["angle"].toDouble(), 137.508);
  EXPECT_DOUBLE_EQ(out.singerRows[3].toMap()["angle"].toDouble(), 3 * 137.508);
  EXPECT_DOUBLE_EQ(out.singerRows[0].toMap()["strength"].toDouble(), 1.0 / 9);
  EXPECT_EQ(out.returningSingerCount, 1);  // only Cyd has 6 or more sessions
}

TEST(PublishHistory, GravityAndOwnerAnswersFollowTheTotals) {
  SampleHistory history;
  history.sessions = {night("2026-01-02", 10, 5, 5, 150), night("2026-01-09", 26, 8, 2, 150)};
  history.roster = {singer("Alex", 20, 6), singer("Jamie", 16, 7)};
  const PublishedHistory out = publishHistory(history);
  EXPECT_EQ(out.totalSessions, 2);
  EXPECT_EQ(out.totalPerformances, 36);
  EXPECT_EQ(out.uniqueSingerCount, 2);
  EXPECT_EQ(out.returningSingerCount, 2);
  // average share (0 + 0.75) / 2 = 0.375; 0.375 * 45 + 1 * 30 + 36 / 36 * 25 = 71.875
  EXPECT_EQ(out.communityGravity, 72);
  EXPECT_EQ(out.gravityLabel, "strong community gravity");
  ASSERT_EQ(out.ownerQuestionRows.size(), 4);
  const auto answer = [&](int i) { return out.ownerQuestionRows[i].toMap()["answer"].toString(); };
  EXPECT_EQ(out.ownerQuestionRows[0].toMap()["question"].toString(), "Do people come back?");
  EXPECT_EQ(answer(0), "2 regulars, 38% returning signal");
  EXPECT_EQ(answer(1), "Peaks show hot sessions; 2 sessions imported");
  EXPECT_EQ(answer(2), "2 singers with strong community gravity");
  EXPECT_EQ(answer(3), "First session 10 plays; latest session 26 plays");
  EXPECT_EQ(out.ownerQuestionRows[3].toMap()["question"].toString(), "Is the night growing?");
}

TEST(PublishHistory, PaceIsCappedAtOne) {
  SampleHistory history;
  history.sessions = {night("2026-01-02", 80, 10, 10, 150)};
  history.roster = {singer("Alex", 80, 1)};
  // share 0, returning 0, pace min(80 / 18, 1) = 1
  EXPECT_EQ(publishHistory(history).communityGravity, 25);
}

TEST(PublishHistory, AnEmptyHistoryAnswersWithZeros) {
  const PublishedHistory out = publishHistory(SampleHistory{});
  EXPECT_EQ(out.totalSessions, 0);
  EXPECT_EQ(out.communityGravity, 0);
  EXPECT_EQ(out.gravityLabel, "early community signal");
  EXPECT_TRUE(out.sessionRows.isEmpty());
  EXPECT_EQ(out.ownerQuestionRows[0].toMap()["answer"].toString(), "0 regulars, 0% returning signal");
  EXPECT_EQ(out.ownerQuestionRows[3].toMap()["answer"].toString(), "First session 0 plays; latest session 0 plays");
}

}  // namespace
}  // namespace kolo::pulse
