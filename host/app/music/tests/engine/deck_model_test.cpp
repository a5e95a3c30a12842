// Deck predicates, titles and the numeric rules every music decision shares.
#include "music/deck_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kolo::music {
namespace {

TEST(DeckModel, ActiveAndAudibleStatuses) {
  const struct {
    const char* status;
    bool active;
    bool audible;
  } cases[] = {
      {"idle", false, false},     {"paused", false, false},    {"fadingIn", true, true},
      {"playing", true, true},    {"fadingOut", true, false},  {"Playing", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isFillerDeckActive(QString::fromUtf8(c.status)), c.active) << c.status;
    EXPECT_EQ(isFillerDeckAudible(QString::fromUtf8(c.status)), c.audible) << c.status;
  }
}

TEST(DeckModel, TitlesAndPaths) {
  const QStringList tracks{QStringLiteral("/music/one.mp3"), QString(), QStringLiteral("/music/sub/two.flac")};
  EXPECT_EQ(fillerDeckATitle(tracks, 0), QStringLiteral("one.mp3"));
  EXPECT_EQ(fillerDeckBTitle(tracks, 2), QStringLiteral("two.flac"));
  EXPECT_EQ(fillerDeckATitle(tracks, 1), QStringLiteral("No Music track selected"));
  EXPECT_EQ(fillerDeckBTitle(tracks, -1), QStringLiteral("No queued deck B track"));
  EXPECT_EQ(fillerDeckBTitle(tracks, 3), QStringLiteral("No queued deck B track"));
  EXPECT_EQ(fillerTrackPathAt(tracks, 3), QString());
  EXPECT_EQ(fillerTrackPathAt(tracks, -1), QString());
}

TEST(DeckModel, RoundingAndChangeThreshold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(fillerVolumeText(0.004), QStringLiteral("Music volume 0%"));
  EXPECT_EQ(fillerVolumeText(0.005), QStringLiteral("Music volume 1%"));
  EXPECT_EQ(fillerCrossfaderText(0), QStringLiteral("Music crossfader 50%"));
  EXPECT_EQ(fillerCrossfaderText(-1), QStringLiteral("Music crossfader 0%"));
  EXPECT_EQ(fillerCrossfaderText(1), QStringLiteral("Music crossfader 100%"));

  const struct {
    double seconds;
    int ms;
  } durations[] = {{0, 0}, {-3, 0}, {nan, 0}, {0.0005, 1}, {0.0004, 0}, {4, 4000}, {12, 12000}, {inf, 1000000000}};
  for (const auto& d : durations) EXPECT_EQ(fillerSecondsToMilliseconds(d.seconds), d.ms) << d.seconds;

  EXPECT_FALSE(fillerValueChanged(0.45, 0.45005));
  EXPECT_TRUE(fillerValueChanged(0.45, 0.4502));
  EXPECT_TRUE(fillerValueChanged(nan, 0.45));
}

}  // namespace
}  // namespace kolo::music
