#include "ads/ad_selection.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QVariantMap textCard(const QString& id, const QString& start = {}, const QString& end = {},
                     const QVariantList& days = {}, int duration = 0) {
  QVariantMap card = blankAudienceAdCard();
  card[QStringLiteral("id")] = id;
  card[QStringLiteral("title")] = id;
  card[QStringLiteral("text")] = QStringLiteral("Text of ") + id;
  card[QStringLiteral("startTime")] = start;
  card[QStringLiteral("endTime")] = end;
  card[QStringLiteral("daysOfWeek")] = days;
  card[QStringLiteral("durationSeconds")] = duration;
  return card;
}

QDateTime utcAt(const char* iso) {
  QDateTime t = QDateTime::fromString(QLatin1String(iso), Qt::ISODateWithMs);
  t.setTimeZone(QTimeZone::utc());
  return t;
}

QString dueId(const QVariantList& cards, const char* iso, int interval = 120, int defaultDuration = 20) {
  const AudienceAdSelection s = dueAudienceAdCard(cards, false, interval, defaultDuration, utcAt(iso));
  return s.found ? s.card.value(QStringLiteral("id")).toString() : QStringLiteral("-");
}

TEST(AdTimeOfDay, AcceptsTwoDigitHoursWithOrWithoutSeconds) {
  const std::pair<const char*, int32_t> cases[] = {
      {"00:00", 0},   {"07:05", 25500000}, {"23:59:59", 86399000}, {"12:30:15", 45015000},
      {"24:00", -1},  {"7:05", -1},        {"7:5", -1},            {"", -1},
      {"12:60", -1},  {"noon", -1}};
  for (const auto& [text, ms] : cases) EXPECT_EQ(parseAdTimeOfDay(QLatin1String(text)), ms) << text;
}

TEST(AdSlotRecords, CarryTimesDaysAndWhatTheCardCanShow) {
  QVariantMap card = textCard(QStringLiteral("a"), QStringLiteral("22:00"), QStringLiteral("24:00"),
                              {0, 1, 5, 7, 8, -1}, 30);
  card[QStringLiteral("mediaType")] = QStringLiteral("video");
  card[QStringLiteral("mediaPath")] = QStringLiteral("/ads/a.mp4");
  const AdSlotRecord slot = audienceAdSlotFor(card);
  EXPECT_EQ(slot.start_ms, 79200000);
  EXPECT_EQ(slot.end_ms, -1);
  EXPECT_EQ(slot.duration_seconds, 30);
  EXPECT_EQ(slot.day_mask, (1u << 1) | (1u << 5) | (1u << 7));
  EXPECT_EQ(slot.flags, 31u);
  card[QStringLiteral("enabled")] = false;
  card[QStringLiteral("mediaType")] = QStringLiteral("Image");
  card[QStringLiteral("text")] = QString();
  card[QStringLiteral("daysOfWeek")] = QVariantList();
  EXPECT_EQ(audienceAdSlotFor(card).flags, unsigned(KOLO_AD_SLOT_HAS_MEDIA));
}

TEST(AdSelection, CardsTakeTurnsPerWindowAndShowForTheirDuration) {
  const QString from = QStringLiteral("00:00"), to = QStringLiteral("23:00");
  const QVariantList cards{textCard("A", from, to), textCard("B", from, to), textCard("C", from, to),
                           textCard("L", from, to, {}, 300)};
  // Midnight of 2024-01-01 starts window 19723 * 720, a multiple of three.
  const QVariantList three = cards.mid(0, 3);
  const struct {
    const char* at;
    const char* id;
  } cases[] = {{"2024-01-01T00:00:00.000Z", "A"}, {"2024-01-01T00:00:19.999Z", "A"},
               {"2024-01-01T00:00:20.000Z", "-"}, {"2024-01-01T00:02:00.000Z", "B"},
               {"2024-01-01T00:04:05.000Z", "C"}, {"2024-01-01T00:06:00.000Z", "A"}};
  for (const auto& c : cases) EXPECT_EQ(dueId(three, c.at), QLatin1String(c.id)) << c.at;
  const QVariantList longOnly{cards[3]};
  EXPECT_EQ(dueId(longOnly, "2024-01-01T00:01:59.999Z"), QStringLiteral("L"));
  EXPECT_TRUE(periodAudienceAdCard(three, 120, utcAt("2024-01-01T00:00:20.000Z")).found);
  EXPECT_FALSE(dueAudienceAdCard(three, true, 120, 20, utcAt("2024-01-01T00:00:00.000Z")).found);
}

TEST(AdSelection, DailyWindowsAcrossMidnightCountTheDayTheyOpened) {
  const QVariantList cards{textCard("F", "22:00", "02:00", {5})};
  const struct {
    const char* at;
    bool due;
  } cases[] = {{"2024-01-05T21:59:59.000Z", false},  // Friday
               {"2024-01-05T22:00:00.000Z", true},
               {"2024-01-06T01:59:59.999Z", true},   // Saturday, still Friday's night
               {"2024-01-05T01:00:00.000Z", false},  // Friday early, Thursday's night
               {"2024-01-06T02:00:00.000Z", false}};
  for (const auto& c : cases) EXPECT_EQ(dueId(cards, c.at, 60, 600) != QStringLiteral("-"), c.due) << c.at;
  for (const auto& [start, end] : {std::pair{"10:00", "10:00"}, std::pair{"", "12:00"}, std::pair{"00:00", "24:00"}})
    EXPECT_EQ(dueId({textCard("X", start, end)}, "2024-01-05T11:00:00.000Z", 60, 600), QStringLiteral("-"));
  QVariantMap empty = textCard("E");
  empty[QStringLiteral("text")] = QString();
  EXPECT_EQ(dueId({empty}, "2024-01-05T11:00:00.000Z", 60, 600), QStringLiteral("-"));
}

TEST(AdUpcoming, ListsAtMostSixDueSlotsWithinADay) {
  const QVariantList cards{textCard("Late", "14:00", "14:05")};
  const QVariantList upcoming = upcomingAudienceAdSlotList(cards, 120, 20, utcAt("2024-03-05T13:59:00.000Z"));
  ASSERT_EQ(upcoming.size(), 3);  // 14:00, 14:02, 14:04 today; tomorrow's lie 24 hours or more ahead
  const QVariantMap second = upcoming[1].toMap();
  EXPECT_EQ(second.value(QStringLiteral("title")).toString(), QStringLiteral("Late"));
  EXPECT_EQ(second.value(QStringLiteral("time")).toString(), QStringLiteral("14:02"));
  EXPECT_EQ(second.value(QStringLiteral("when")).toString(), QStringLiteral("Tue, Mar 5 \u00b7 14:02:00 \u2013 14:02:20"));
  EXPECT_EQ(second.value(QStringLiteral("timestamp")).toLongLong(), utcAt("2024-03-05T14:02:00.000Z").toMSecsSinceEpoch());

  const QVariantList always = upcomingAudienceAdSlotList({textCard("Any", "00:00", "23:59")}, 10, 20, utcAt("2024-03-05T13:59:00.000Z"));
  ASSERT_EQ(always.size(), 6);
  EXPECT_EQ(always[0].toMap().value(QStringLiteral("timestamp")).toLongLong(),
            utcAt("2024-03-05T13:59:00.000Z").toMSecsSinceEpoch());
  EXPECT_TRUE(upcomingAudienceAdSlotList({}, 10, 20, utcAt("2024-03-05T13:59:00.000Z")).isEmpty());
  EXPECT_TRUE(upcomingAudienceAdSlotList({textCard("Never", "10:00", "10:00")}, 10, 20,
                                         utcAt("2024-03-05T13:59:00.000Z")).isEmpty());
}

TEST(AdUpcoming, FollowsTheZoneAcrossAClockChange) {
  const QTimeZone berlin("Europe/Berlin");
  if (!berlin.isValid()) GTEST_SKIP() << "no time zone data";
  // 01:00 UTC on 31 March 2024 is 03:00 summer time, an hour after 01:55 winter time.
  const QDateTime now = utcAt("2024-03-31T00:55:00.000Z").toTimeZone(berlin);
  const QVariantList upcoming = upcomingAudienceAdSlotList({textCard("Three", "03:00", "03:10")}, 60, 20, now);
  ASSERT_FALSE(upcoming.isEmpty());
  const QVariantMap first = upcoming.first().toMap();
  EXPECT_EQ(first.value(QStringLiteral("timestamp")).toLongLong(), utcAt("2024-03-31T01:00:00.000Z").toMSecsSinceEpoch());
  EXPECT_EQ(first.value(QStringLiteral("when")).toString(), QStringLiteral("Sun, Mar 31 \u00b7 03:00:00 \u2013 03:00:20"));
}

}  // namespace
}  // namespace kolo::qtquick
