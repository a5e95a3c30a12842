#include "transport/playback_adjustments.h"
#include "transport/playback_paths.h"

#include <gtest/gtest.h>

#include <limits>

namespace kolo::transport {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlaybackTempoPlan, ClampsAndIgnoresTinySteps) {
  struct Case {
    double current, requested;
    bool changed;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1.0, 2.0, true, 1.5, "Playback tempo 1.50x"},
      {1.0, 1.05, true, 1.05, "Playback tempo 1.05x"},
      {1.0, 1.00005, false, 1.0, ""},
      {1.2, kNaN, true, 1.0, "Playback tempo 1.00x"},
      {1.2, -kInf, true, 1.0, "Playback tempo 1.00x"},
      {1.0, 1e308, true, 1.5, "Playback tempo 1.50x"},
  };
  for (const Case& c : cases) {
    const DoubleChange plan = playbackTempoPlan(c.current, c.requested);
    EXPECT_EQ(plan.changed, c.changed) << c.requested;
    EXPECT_DOUBLE_EQ(plan.value, c.value) << c.requested;
    EXPECT_EQ(plan.text, QString::fromUtf8(c.text)) << c.requested;
  }
}

TEST(PlaybackKeyPlan, SignedTexts) {
  EXPECT_EQ(playbackKeyPlan(0, 9).text, QStringLiteral("Playback key +6"));
  EXPECT_EQ(playbackKeyPlan(0, -9).text, QStringLiteral("Playback key -6"));
  EXPECT_EQ(playbackKeyPlan(1, 0).text, QStringLiteral("Playback key 0"));
  EXPECT_EQ(playbackKeyPlan(0, 2).text, QStringLiteral("Playback key +2"));
  EXPECT_FALSE(playbackKeyPlan(6, 100).changed);
}

TEST(VolumeAndLayoutPlans, ClampOrKeepTheCurrentValue) {
  EXPECT_EQ(startupVolumePlan(0.85, 1.7).value, 1.0);
  EXPECT_FALSE(startupVolumePlan(0.85, kNaN).changed);
  EXPECT_FALSE(startupVolumePlan(0.85, kInf).changed);
  EXPECT_EQ(columnFractionPlan(0.22, 0.9).value, 0.8);
  EXPECT_FALSE(columnFractionPlan(0.8, 0.80005).changed);
  EXPECT_FALSE(columnFractionPlan(0.22, kNaN).changed);
  EXPECT_EQ(columnFractionPlan(0.22, -kInf).value, 0.05);
}

TEST(PlaybackPaths, VideoSuffixesAndAbsoluteLocations) {
  EXPECT_TRUE(isVideoMediaPath(QStringLiteral("/m/Song.MKV")));
  EXPECT_FALSE(isVideoMediaPath(QStringLiteral("song.mp3")));
  EXPECT_FALSE(isVideoMediaPath(QStringLiteral("/m/mp4")));
  struct Case {
    const char* text;
    bool absolute;
  };
  const Case cases[] = {{"C:/music", true},     {"d:\\music", true}, {"//server/share", true},
                        {"/home/kj/music", true}, {"  /srv/a.mp3 ", true}, {"music/a.mp3", false},
                        {"C:music", false},      {"", false},        {"   ", false}};
  for (const Case& c : cases) EXPECT_EQ(isAbsoluteOrNetworkPath(QString::fromUtf8(c.text)), c.absolute) << c.text;
}

}  // namespace
}  // namespace kolo::transport
