// Length texts, the queue identity and the wait of each singer.
#include "queue/wait_estimates.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace kolo::queue {
namespace {

TEST(WaitEstimates, LengthTexts) {
  const struct {
    qint64 ms;
    const char* queue;
    const char* song;
  } cases[] = {
      {0, "--:--", "\u2014"},
      {-5, "--:--", "\u2014"},
      {187000, "3:07", "03:07"},
      {59500, "1:00", "01:00"},
      {3600000 - 501, "59:59", "59:59"},
      {3600000 - 500, "1:00:00", "60:00"},
      {3723000, "1:02:03", "62:03"},
      {6000000, "1:40:00", "100:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(queueEntryDurationText(c.ms), QString::fromUtf8(c.queue)) << c.ms;
    EXPECT_EQ(songLengthText(c.ms), QString::fromUtf8(c.song)) << c.ms;
  }
  EXPECT_EQ(queueTotalDurationText(0.4), QStringLiteral("00:00:00"));
  EXPECT_EQ(queueTotalDurationText(0.5), QStringLiteral("00:00:01"));
  EXPECT_EQ(queueTotalDurationText(3723.2), QStringLiteral("01:02:03"));
  EXPECT_EQ(queueTotalDurationText(360000), QStringLiteral("100:00:00"));
}

TEST(WaitEstimates, SignatureCoversIdsAndPaths) {
  const QString base = queueSignature({{1, QStringLiteral("/a")}, {2, QStringLiteral("/b")}});
  EXPECT_EQ(base.size(), 64);
  EXPECT_NE(base, queueSignature({{2, QStringLiteral("/b")}, {1, QStringLiteral("/a")}}));
  EXPECT_NE(base, queueSignature({{1, QStringLiteral("/a")}, {3, QStringLiteral("/b")}}));
  // The separators keep "1"+"2/a" apart from "12"+"/a".
  EXPECT_NE(queueSignature({{1, QStringLiteral("2/a")}}), queueSignature({{12, QStringLiteral("/a")}}));
  EXPECT_EQ(queueSignature({}), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

QVariantMap singer(int id, const char* state) {
  return {{QStringLiteral("id"), id}, {QStringLiteral("state"), QString::fromUtf8(state)}};
}

qint64 waitOf(const QVariantList& rows, int id) {
  for (const QVariant& row : rows)
    if (row.toMap().value("id").toInt() == id) return row.toMap().value("nextWaitMilliseconds").toLongLong();
  return -2;
}

TEST(WaitEstimates, LiveSongThenReadySingers) {
  EstimateInputs in;
  in.singerRows = {singer(1, "Ready"), singer(2, "Away"), singer(3, "Ready"), singer(4, "Ready")};
  in.firstQueuedPath = {{3, "/c"}, {2, "/b"}, {1, "/a"}};
  in.durations = {{"/c", 180000}, {"/b", 90000}, {"/a", 60000}};
  in.live = true;
  in.currentSingerId = 3;
  in.playbackDurationMs = 200000;
  in.playbackPositionMs = 50000;
  const QVariantList rows = nextWaitEstimates(in);
  EXPECT_EQ(rows.first().toMap().value("id").toInt(), 3);  // live row first
  EXPECT_EQ(rows.first().toMap().value("coreIndex").toInt(), 2);
  EXPECT_EQ(rows.first().toMap().value("songLength").toString(), QStringLiteral("03:20"));
  EXPECT_EQ(waitOf(rows, 3), 150000);
  EXPECT_EQ(waitOf(rows, 1), 330000);
  EXPECT_EQ(waitOf(rows, 2), -1);  // Away
  EXPECT_EQ(waitOf(rows, 4), -1);  // nothing queued

  in.playbackPositionMs = 250000;  // past the end: never negative
  EXPECT_EQ(waitOf(nextWaitEstimates(in), 3), 0);
  in.currentSingerId = 99;  // performer left the rotation: order stays
  const QVariantList gone = nextWaitEstimates(in);
  EXPECT_EQ(gone.first().toMap().value("id").toInt(), 1);
  EXPECT_EQ(waitOf(gone, 1), 0);
  in.live = false;
  EXPECT_EQ(waitOf(nextWaitEstimates(in), 1), 0);
}

TEST(WaitEstimates, ClockTexts) {
  const char* oldTz = std::getenv("TZ");
  setenv("TZ", "UTC", 1);
  tzset();
  EstimateInputs in;
  in.singerRows = {singer(1, "Ready")};
  in.lastPlayedSeconds = {{1, 1700000000.4}};
  in.addedAt = {{1, 1700003600000}};
  const QVariantMap row = nextWaitEstimates(in).first().toMap();
  EXPECT_EQ(row.value("lastPerformance").toString(), QStringLiteral("22:13"));
  EXPECT_EQ(row.value("enteredRotation").toString(), QStringLiteral("23:13"));
  EXPECT_EQ(row.value("songLength").toString(), QStringLiteral("\u2014"));
  EXPECT_EQ(clockText(0), QStringLiteral("\u2014"));
  if (oldTz) setenv("TZ", oldTz, 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace kolo::queue
