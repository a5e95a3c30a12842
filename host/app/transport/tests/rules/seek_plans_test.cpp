#include "transport/seek_plans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolo::transport {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SeekPlan, ClampsToTheMediaAndShowsMinutesOfTheDay) {
  struct Case {
    bool hasMedia;
    double requested;
    double duration;
    bool ok;
    double target;
    const char* text;
  };
  const Case cases[] = {
      {true, 95000, 90000, true, 90000, "Playback moved to 1:30"},
      {true, 3725000, 0, true, 3725000, "Playback moved to 2:05"},  // hours are not shown
      {true, -5, 90000, true, 0, "Playback moved to 0:00"},
      {true, kNaN, 90000, true, 0, "Playback moved to 0:00"},
      {true, kInf, 90000, true, 0, "Playback moved to 0:00"},
      {true, 1e300, -1, true, kUnknownDurationMilliseconds, "Playback moved to 0:00"},
      {false, 1000, 90000, false, 0, "No loaded song to seek"},
  };
  for (const Case& c : cases) {
    const SeekPlan plan = seekPlan(c.hasMedia, c.requested, c.duration);
    EXPECT_EQ(plan.ok, c.ok) << c.requested;
    EXPECT_EQ(plan.target, c.target) << c.requested;
    EXPECT_EQ(plan.text, QString::fromUtf8(c.text)) << c.requested;
  }
}

TEST(PlaybackWindow, HoldsSeeksAndTheStartOffsetInsideTheSong) {
  const PlaybackWindow song{12000, 200000};
  EXPECT_EQ(clampToPlaybackWindow(song, 5000), 12000);
  EXPECT_EQ(clampToPlaybackWindow(song, 250000), 200000);
  EXPECT_EQ(startPosition(4, song), 12000);
  const PlaybackWindow open{};  // no end: only the start holds
  EXPECT_EQ(clampToPlaybackWindow(open, 1e9), 1e9);
  EXPECT_EQ(startPosition(4, open), 4000);
  EXPECT_EQ(startPosition(99, open), 10000);
  EXPECT_EQ(startPosition(-3, open), 0);
}

TEST(JogPlan, RoundsHalfAwayFromZeroAndStaysWithinAnHour) {
  struct Case {
    double seconds;
    double position;
    double target;
    const char* text;
  };
  const Case cases[] = {
      {-2.5, 10000, 7500, "Jogged back 3 seconds"},
      {2.5, 0, 2500, "Jogged forward 3 seconds"},
      {10000, 0, 3600000, "Jogged forward 3600 seconds"},
      {-1e308, 0, -3600000, "Jogged back 3600 seconds"},
      {kNaN, 5000, 5000, "Jogged forward 0 seconds"},
  };
  for (const Case& c : cases) {
    const JogPlan plan = jogPlan(c.seconds, c.position);
    EXPECT_EQ(plan.target, c.target) << c.seconds;
    EXPECT_EQ(plan.text, QString::fromUtf8(c.text)) << c.seconds;
  }
}

TEST(DeferredSeekPlan, StartsTheTimerOnceAndSeeksAtOnceOnRelease) {
  struct Case {
    double requested;
    bool final;
    bool timerActive;
    DeferredSeekPlan expected;
  };
  const Case cases[] = {
      {1000, false, false, {true, 1000, false, false, true}},
      {2000, false, true, {true, 2000, false, false, false}},  // not restarted while it runs
      {3000, true, true, {true, 3000, true, true, false}},
      {kNaN, true, false, {}},
  };
  for (const Case& c : cases) {
    const DeferredSeekPlan plan = deferredSeekPlan(c.requested, c.final, c.timerActive);
    EXPECT_EQ(plan.ok, c.expected.ok);
    EXPECT_EQ(plan.target, c.expected.target);
    EXPECT_EQ(plan.stopTimer, c.expected.stopTimer);
    EXPECT_EQ(plan.seekNow, c.expected.seekNow);
    EXPECT_EQ(plan.startTimer, c.expected.startTimer);
  }
}

ProgressInputs playingAt(double position, int64_t now, int64_t lastPublished) {
  ProgressInputs in;
  in.reportedPosition = position;
  in.reportedDuration = 100000;
  in.playing = true;
  in.now = now;
  in.lastPublishedAt = lastPublished;
  return in;
}

TEST(ProgressPlan, PublishesAtMostEveryHundredMillisecondsWhilePlaying) {
  const ProgressPlan first = progressPlan(playingAt(1000, 5000, -1));
  EXPECT_TRUE(first.publish);
  EXPECT_EQ(first.publishedAt, 5000);
  ProgressInputs second = playingAt(1050, 5050, first.publishedAt);
  second.position = first.position;
  second.duration = first.duration;
  second.progress = first.progress;
  const ProgressPlan throttled = progressPlan(second);
  EXPECT_TRUE(throttled.changed);
  EXPECT_FALSE(throttled.publish);
  EXPECT_EQ(throttled.position, 1050);  // stored all the same
  second.playing = false;
  EXPECT_TRUE(progressPlan(second).publish);
}

TEST(ProgressPlan, ChangeRecoveryAndControlRules) {
  ProgressInputs in = playingAt(50000, 10000, -1);
  in.position = 50000;
  in.duration = 100000;
  in.progress = 0.499;  // moved less than 0.002
  in.recoveryPosition = 47500;
  ProgressPlan plan = progressPlan(in);
  EXPECT_FALSE(plan.changed);
  EXPECT_FALSE(plan.markRecovery);  // 2500 ms is under the recovery step
  in.recoveryPosition = 47000;
  in.progress = 0.497;
  plan = progressPlan(in);
  EXPECT_TRUE(plan.changed);
  EXPECT_TRUE(plan.markRecovery);
  EXPECT_EQ(plan.recoveryPosition, 50000);
  EXPECT_FALSE(plan.refreshControls);
  in.deckFadingOut = true;
  EXPECT_TRUE(progressPlan(in).refreshControls);
}

TEST(ProgressPlan, ReportsWithoutADurationAreAcceptedAsUnknown) {
  struct Case {
    double position;
    double duration;
    double storedPosition;
  };
  const Case cases[] = {{1500, 0, 1500}, {1500, kNaN, 1500}, {kInf, 1000, 0}, {-20, -1, 0}};
  for (const Case& c : cases) {
    ProgressInputs in;
    in.reportedPosition = c.position;
    in.reportedDuration = c.duration;
    in.duration = 5000;
    const ProgressPlan plan = progressPlan(in);
    EXPECT_EQ(plan.position, c.storedPosition) << c.position;
    EXPECT_EQ(plan.duration, 0);
    EXPECT_EQ(plan.progress, 0);
    EXPECT_TRUE(plan.changed);
  }
}

TEST(SettingPlans, StartOffsetAndJogInterval) {
  IntChange skip = karaokeSkipPlan(3, 15);
  EXPECT_TRUE(skip.changed);
  EXPECT_EQ(skip.value, 10);
  EXPECT_EQ(skip.text, QStringLiteral("Karaoke tracks start at 10 seconds"));
  EXPECT_FALSE(karaokeSkipPlan(10, 15).changed);
  EXPECT_EQ(karaokeSkipPlan(3, -4).value, 0);
  IntChange jog = jogIntervalStatusText(5, 99);
  EXPECT_EQ(jog.value, 60);
  EXPECT_EQ(jog.text, QStringLiteral("Jog interval 60 seconds"));
  EXPECT_EQ(jogIntervalStatusText(5, 0).value, 1);
  EXPECT_FALSE(jogIntervalStatusText(5, 5).changed);
}

}  // namespace
}  // namespace kolo::transport
