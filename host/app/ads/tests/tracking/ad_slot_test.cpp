#include "ads/ad_slot.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

// A slot opened at 0 in a 60 s window whose ad is due for 20 s.
QJsonObject openSlot() {
  return openedAdSlot(QJsonObject{{QStringLiteral("displayDeadline"), 20000}}, QStringLiteral("s"),
                      QStringLiteral("t"), 0, 60000);
}

qint64 field(const QJsonObject& slot, const char* key) { return slot.value(QLatin1String(key)).toInteger(); }
qint64 blocked(const QJsonObject& slot, const char* key) {
  return slot.value(QStringLiteral("blockedMs")).toObject().value(QLatin1String(key)).toInteger();
}

struct AccrualCase {
  const char* name;
  QString state;
  qint64 lastWall, now, monotonicDelta;
  qint64 observed, unobserved, display, idle, otherBlocked;
  qint64 endedAt;
};

TEST(AdSlotAccrual, CountsOnlyTimeBothClocksAgreeOn) {
  const AccrualCase cases[] = {
      {"ten second stall while playing", "playing", 1000, 11000, 10000, 2000, 8000, 2000, 0, 0, 11000},
      {"clock set back an hour", "playing", 5000, 5000 - 3600000, 1000, 0, 0, 0, 0, 0, 5000 - 3600000},
      {"clock set forward an hour", "playing", 5000, 5000 + 3600000, 800, 800, 0, 800, 0, 0, 60000},
      {"playing across the display deadline", "playing", 19000, 20500, 1500, 1500, 0, 1000, 500, 0, 20500},
      {"window end bounds the gap", "hidden", 59000, 75000, 16000, 1000, 0, 0, 0, 1000, 60000},
      {"blocked time goes to its state", "hidden", 1000, 2500, 1500, 1500, 0, 0, 0, 1500, 2500},
  };
  for (const AccrualCase& c : cases) {
    QJsonObject slot = openSlot();
    applyAdSlotState(slot, c.state, c.lastWall);
    AdSlotCursor cursor{c.lastWall, 100000, 60000, c.state};
    accrueAdSlotTime(slot, cursor, c.now, 100000 + c.monotonicDelta);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(field(slot, "observedMs"), c.observed);
    EXPECT_EQ(field(slot, "unobservedMs"), c.unobserved);
    EXPECT_EQ(field(slot, "displayMs"), c.display);
    EXPECT_EQ(blocked(slot, "idle"), c.idle);
    EXPECT_EQ(blocked(slot, "hidden"), c.otherBlocked);
    EXPECT_EQ(field(slot, "endedAt"), c.endedAt);
    EXPECT_EQ(cursor.lastWallMs, c.now);
  }
}

TEST(AdSlotAccrual, LastSegmentEndsAtTheDisplayDeadline) {
  QJsonObject slot = openSlot();
  applyAdSlotState(slot, QStringLiteral("playing"), 19000);
  AdSlotCursor cursor{19000, 0, 60000, QStringLiteral("playing")};
  accrueAdSlotTime(slot, cursor, 20500, 1500);
  const QJsonObject segment = slot.value(QStringLiteral("segments")).toArray().last().toObject();
  EXPECT_EQ(segment.value(QStringLiteral("endedAt")).toInteger(), 20000);
  EXPECT_EQ(segment.value(QStringLiteral("displayMs")).toInteger(), 1000);
  EXPECT_TRUE(slot.value(QStringLiteral("reachedEnd")).toBool());
  EXPECT_EQ(closedAdSlotOutcome(slot), QStringLiteral("completed"));
}

TEST(AdSlotStates, ThirtyThreeStartsKeepThirtyTwoSegments) {
  QJsonObject slot = openSlot();
  for (int i = 0; i < 33; ++i) applyAdSlotState(slot, QStringLiteral("playing"), 1000 + i);
  const QJsonArray segments = slot.value(QStringLiteral("segments")).toArray();
  EXPECT_EQ(segments.size(), 32);
  EXPECT_EQ(segments.first().toObject().value(QStringLiteral("startedAt")).toInteger(), 1001);
  EXPECT_TRUE(slot.value(QStringLiteral("segmentsTruncated")).toBool());
  EXPECT_EQ(field(slot, "plays"), 33);
  EXPECT_EQ(field(slot, "firstPlayed"), 1000);
  EXPECT_EQ(field(slot, "lastPlayed"), 1032);
}

TEST(AdSlotStates, OutcomeFollowsPlaysEndAndFailure) {
  struct Case {
    int plays;
    bool reachedEnd, failed;
    const char* outcome;
  } const cases[] = {{1, true, true, "completed"},  {2, false, false, "interrupted"}, {1, false, true, "interrupted"},
                     {0, true, true, "failed"},     {0, false, false, "skipped"}};
  for (const Case& c : cases) {
    const QJsonObject slot{{QStringLiteral("plays"), c.plays},
                           {QStringLiteral("reachedEnd"), c.reachedEnd},
                           {QStringLiteral("failed"), c.failed}};
    EXPECT_EQ(closedAdSlotOutcome(slot), QLatin1String(c.outcome)) << c.plays << c.reachedEnd << c.failed;
  }
}

TEST(AdSlotStates, StateComesFromDeadlineBlockThenRenderer) {
  const AdRendererReport ready{QStringLiteral("t"), true, QString()};
  const AdRendererReport failed{QStringLiteral("t"), true, QStringLiteral("no codec")};
  EXPECT_EQ(adSlotState(20000, 20000, QString(), QStringLiteral("t"), ready), QStringLiteral("idle"));
  EXPECT_EQ(adSlotState(1000, 20000, QStringLiteral("hidden"), QStringLiteral("t"), ready), QStringLiteral("hidden"));
  EXPECT_EQ(adSlotState(1000, 20000, QString(), QStringLiteral("t"), ready), QStringLiteral("playing"));
  EXPECT_EQ(adSlotState(1000, 20000, QString(), QStringLiteral("t"), failed), QStringLiteral("failed"));
  EXPECT_EQ(adSlotState(1000, 20000, QString(), QStringLiteral("other"), ready), QStringLiteral("loading"));
}

TEST(AdSlotToken, ChangesWithAnyCardFieldAndContext) {
  const QVariantMap card{{QStringLiteral("id"), QStringLiteral("a1")}, {QStringLiteral("text"), QStringLiteral("x")}};
  const QVariantMap context{{QStringLiteral("profileId"), QStringLiteral("p")},
                            {QStringLiteral("venueId"), QStringLiteral("v")}};
  const QString token = adSlotToken(card, QStringLiteral("s"), context, 120000);
  const QStringList parts = token.split(u':');
  ASSERT_EQ(parts.size(), 6);
  EXPECT_EQ(parts[0].size(), 16);
  EXPECT_EQ(parts.mid(1), (QStringList{"s", "a1", "p", "v", "120000"}));
  QVariantMap edited = card;
  edited[QStringLiteral("text")] = QStringLiteral("y");
  EXPECT_NE(adSlotToken(edited, QStringLiteral("s"), context, 120000), token);
}

}  // namespace
}  // namespace kolo::qtquick
