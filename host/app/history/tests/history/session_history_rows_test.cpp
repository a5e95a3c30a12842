#include "history/session_history_rows.h"

#include <gtest/gtest.h>

using namespace kolo::history;

namespace {

TEST(HistoryLine, JoinsTheNonEmptyPartsInOrder) {
  const struct {
    QVariantMap row;
    QString line;
  } cases[] = {
      {{{"title", "Hello"}}, "Hello"},
      {{{"singer", "Ann"}, {"artist", "Band"}, {"title", "Song"}}, "Ann | Band - Song"},
      {{{"when", " 20:01 "}, {"event", "played"}, {"singer", ""}, {"duration", "3:10"}, {"action", "Skip"}},
       "20:01 | played | 3:10 | Skip"},
      {{{"artist", "Band"}}, "Band -"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(historyLine(c.row), c.line) << c.line.toStdString();
  EXPECT_EQ(historyRowTexts({QVariantMap{{"title", "A"}}, QVariantMap{}}), (QStringList{"A", ""}));
}

TEST(StatisticsPeriod, KeysAndInclusiveRanges) {
  const QDate today(2026, 3, 1);
  const struct {
    QString key;
    QDate from;
    QDate to;
  } cases[] = {
      {"all", {}, {}},
      {"pastweek", {}, {}},
      {"today", today, today},
      {"yesterday", QDate(2026, 2, 28), QDate(2026, 2, 28)},
      {"pastWeek", QDate(2026, 2, 23), today},
      {"thisMonth", today, today},
      {"thisYear", QDate(2026, 1, 1), today},
  };
  for (const auto& c : cases) {
    const DateRange range = statisticsPeriodRange(c.key, today);
    EXPECT_EQ(range.from, c.from) << c.key.toStdString();
    EXPECT_EQ(range.to, c.to) << c.key.toStdString();
  }
  EXPECT_EQ(normalizedStatisticsPeriod("pastweek"), "all");
  EXPECT_EQ(normalizedProfileFilter("  "), "all");
  EXPECT_EQ(normalizedProfileFilter(" dj-1 "), "dj-1");
}

TEST(SessionFilters, EachCheckInTurn) {
  const QDate today(2026, 3, 10);
  const QVariantList profiles = {QVariantMap{{"id", "p1"}, {"name", "Friday"}}, QVariantMap{{"id", "p2"}, {"name", ""}}};
  const QVariantMap record = {{"profileId", "old-id"}, {"profileName", "friday"},  {"name", "Spring  Party"},
                              {"summary", "12 songs"}, {"singerCount", 4},         {"recordedCount", 12},
                              {"sessionDate", "2026-03-08"}};
  const struct {
    const char* what;
    SessionFilters filters;
    QVariantMap record;
    bool passes;
  } cases[] = {
      {"everything open", {"", "all", "all", 0, 0}, record, true},
      {"profile by name, any case", {"", "all", "p1", 0, 0}, record, true},
      {"nameless profile", {"", "all", "p2", 0, 0}, record, false},
      {"vanished profile, other id", {"", "all", "gone", 0, 0}, record, false},
      {"vanished profile, same id", {"", "all", "old-id", 0, 0}, record, true},
      {"too few singers", {"", "all", "all", 5, 0}, record, false},
      {"missing singer count", {"", "all", "all", 1, 0}, QVariantMap{{"sessionDate", "2026-03-08"}}, false},
      {"enough songs", {"", "all", "all", 0, 12}, record, true},
      {"search as one piece", {" spring party ", "all", "all", 0, 0}, record, false},
      {"search with its two spaces", {"spring  party", "all", "all", 0, 0}, record, true},
      {"inside the week", {"", "pastWeek", "all", 0, 0}, record, true},
      {"outside today", {"", "today", "all", 0, 0}, record, false},
      {"no date with a preset", {"", "thisYear", "all", 0, 0}, QVariantMap{}, false},
      {"no date without a preset", {"", "all", "all", 0, 0}, QVariantMap{}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(sessionRecordMatchesFilters(c.record, c.filters, profiles, today), c.passes) << c.what;
}

TEST(TimelineSearch, AnyTermAnyCaseInAscendingPositions) {
  const QVariantList rows = {QVariantMap{{"action", "Queued"}, {"singer", "Ann"}},
                             QVariantMap{{"title", "Bohemian"}, {"detail", "seek"}},
                             QVariantMap{{"line", "ANN sang again"}}};
  EXPECT_EQ(matchingTimelineRows(rows, "  ann   BOHEMIAN "), (QList<int>{0, 1, 2}));
  EXPECT_EQ(matchingTimelineRows(rows, "seek"), (QList<int>{1}));
  EXPECT_TRUE(matchingTimelineRows(rows, "   ").isEmpty());
  EXPECT_TRUE(matchingTimelineRows({}, "ann").isEmpty());
  EXPECT_EQ(normalizedSearchText("  Two\t Words \n"), "two words");
}

}  // namespace
