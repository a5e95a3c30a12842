#include "analytics/history_rows.h"
#include "analytics/sample_history.h"

#include <QDate>
#include <QSet>

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace kolo::pulse {
namespace {

// Seeds at the edges of the unsigned range and the dashboard's own.
const std::uint32_t kSeeds[] = {0u, 1u, 4294967295u, kDefaultSeed, 12345u};

class SampleHistorySeeds : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SampleHistorySeeds, ArrivalsReplayTheFirstDrawsOfAMersenneTwisterOverASeedSequence) {
  std::seed_seq sequence{GetParam()};
  std::mt19937 replay(sequence);
  std::vector<int> arrivals(kDemoSingerCount, 0);
  for (int k = 18; k < kDemoSingerCount; ++k) arrivals[k] = static_cast<int>(replay() % 55 + 4);

  const SampleHistory history = generateSampleHistory(GetParam());
  const auto& names = demoFirstNames();
  for (const SingerRecord& singer : history.roster) {
    const auto position = std::find(names.begin(), names.end(), singer.name) - names.begin();
    EXPECT_EQ(singer.firstSession, arrivals[position]) << singer.name.toStdString();
    EXPECT_GE(singer.lastSession, singer.firstSession) << "attended before arriving: " << singer.name.toStdString();
  }
}

TEST_P(SampleHistorySeeds, CalendarHoldsAtMostNinetyFridayAndSaturdayNightsWithOneANightInTheFirstElevenWeeks) {
  const SampleHistory history = generateSampleHistory(GetParam());
  ASSERT_LE(history.sessions.size(), 90u);
  ASSERT_GE(history.sessions.size(), 52u);
  const QDate first(2026, 1, 2);
  for (int w = 0; w <= 10; ++w) EXPECT_EQ(history.sessions[w].date, first.addDays(7 * w).toString(Qt::ISODate));
  QDate previous;
  for (const SessionRecord& session : history.sessions) {
    const QDate date = QDate::fromString(session.date, Qt::ISODate);
    ASSERT_TRUE(date.isValid());
    EXPECT_TRUE(date.dayOfWeek() == 5 || date.dayOfWeek() == 6) << session.date.toStdString();
    EXPECT_LE(date, first.addDays(7 * 51 + 1));
    EXPECT_GT(date, previous);
    previous = date;
  }
}

TEST_P(SampleHistorySeeds, EveryNightStaysWithinItsDrawnRanges) {
  for (const SessionRecord& s : generateSampleHistory(GetParam()).sessions) {
    SCOPED_TRACE(s.date.toStdString());
    const bool friday = QDate::fromString(s.date, Qt::ISODate).dayOfWeek() == 5;
    EXPECT_GE(s.singers, 5);
    EXPECT_GE(s.performances, s.singers);
    EXPECT_GE(s.queuePeak, 1);
    EXPECT_EQ(s.newSingers + s.returningSingers, s.singers);
    EXPECT_EQ(s.minutes % s.performances, 0);
    EXPECT_GE(s.minutes / s.performances, 8);
    EXPECT_LE(s.minutes / s.performances, 13);
    if (friday) {
      EXPECT_TRUE(s.startHour >= 19 && s.startHour <= 21);
    } else {
      EXPECT_TRUE(s.startHour == 21 || s.startHour == 22);
    }
    if (s.performances > 28) {
      EXPECT_TRUE(s.durationMinutes >= 165 && s.durationMinutes <= 310) << s.durationMinutes;
    } else {
      EXPECT_TRUE(s.durationMinutes >= 145 && s.durationMinutes <= 255) << s.durationMinutes;
    }
    EXPECT_GE(s.audienceEstimate, s.singers + s.companionEstimate + 4);
    EXPECT_LE(s.audienceEstimate, s.singers + s.companionEstimate + 26);
  }
}

TEST_P(SampleHistorySeeds, RosterKeepsOnlySingersWhoSangAndTheirSessionsAddUpToTheNights) {
  const SampleHistory history = generateSampleHistory(GetParam());
  int attendances = 0;
  int newcomers = 0;
  for (const SessionRecord& s : history.sessions) {
    attendances += s.singers;
    newcomers += s.newSingers;
  }
  int sessions = 0;
  QSet<QString> names;
  for (const SingerRecord& singer : history.roster) {
    EXPECT_GT(singer.sessions, 0);
    EXPECT_GE(singer.performances, singer.sessions);
    sessions += singer.sessions;
    names.insert(singer.name);
  }
  EXPECT_EQ(sessions, attendances);
  EXPECT_EQ(newcomers, static_cast<int>(history.roster.size()));
  EXPECT_EQ(names.size(), static_cast<qsizetype>(history.roster.size()));
  EXPECT_EQ(history.roster.front().name, demoFirstNames().front()) << "founding regulars keep list order";
}

TEST_P(SampleHistorySeeds, SameSeedGivesTheSameHistory) {
  const PublishedHistory a = publishHistory(generateSampleHistory(GetParam()));
  const PublishedHistory b = publishHistory(generateSampleHistory(GetParam()));
  EXPECT_EQ(a.sessionRows, b.sessionRows);
  EXPECT_EQ(a.singerRows, b.singerRows);
  EXPECT_EQ(a.ownerQuestionRows, b.ownerQuestionRows);
  EXPECT_EQ(a.communityGravity, b.communityGravity);
  EXPECT_NE(a.sessionRows, publishHistory(generateSampleHistory(GetParam() + 17)).sessionRows);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SampleHistorySeeds, ::testing::ValuesIn(kSeeds));

TEST(DemoFirstNames, FiftyDistinctNames) {
  const auto& names = demoFirstNames();
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 50);
}

TEST(Nearest, RoundsHalvesAwayFromZero) {
  const struct {
    double x;
    int expected;
  } cases[] = {{0.5, 1}, {-0.5, -1}, {2.5, 3}, {1.4999999, 1}, {0.49999999999999994, 0}, {-2.5, -3}, {7.0, 7}};
  for (const auto& c : cases) EXPECT_EQ(nearest(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace kolo::pulse
