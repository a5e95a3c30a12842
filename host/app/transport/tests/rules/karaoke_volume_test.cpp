#include "transport/karaoke_volume.h"

#include <gtest/gtest.h>

namespace kolo::transport {
namespace {

KaraokeVolumeInputs playing() {
  KaraokeVolumeInputs in;
  in.appVolume = 0.8;
  in.musicVolume = 0.5;
  in.playbackStatus = QStringLiteral("playing");
  in.deckAStatus = QStringLiteral("idle");
  in.deckBStatus = QStringLiteral("idle");
  in.duration = 200000;
  return in;
}

TEST(EffectiveMusicVolume, FadesAgainstTheMusic) {
  struct Case {
    const char* name;
    KaraokeVolumeInputs in;
    double expected;
  };
  const double base = 0.4;
  auto with = [](auto change) {
    KaraokeVolumeInputs in = playing();
    change(in);
    return in;
  };
  const Case cases[] = {
      {"no fades", with([](auto& in) { in.position = 100; }), base},
      {"intro 4 s, 1 s in", with([](auto& in) {
         in.crossfadeEnabled = true;
         in.introFadeSeconds = 4;
         in.position = 1000;
         in.elapsed = 1000;
       }),
       base * 0.25},
      {"started at the offset still fades from silence", with([](auto& in) {
         in.crossfadeEnabled = true;
         in.introFadeSeconds = 4;
         in.position = 3000;
         in.elapsed = 0;
       }),
       0},
      {"started at a 10 s offset, 1 s in", with([](auto& in) {
         in.crossfadeEnabled = true;
         in.introFadeSeconds = 4;
         in.position = 11000;
         in.elapsed = 1000;
       }),
       base * 0.25},
      {"outro 5 s, 2.5 s before the end", with([](auto& in) {
         in.crossfadeEnabled = true;
         in.outroFadeSeconds = 5;
         in.position = 197500;
       }),
       base * 0.5},
      {"a deck fading out brings the karaoke in over a second", with([](auto& in) {
         in.deckAStatus = QStringLiteral("fadingOut");
         in.position = 500;
         in.elapsed = 500;
       }),
       base * 0.5},
      {"paused: the base, unclamped", with([](auto& in) {
         in.playbackStatus = QStringLiteral("paused");
         in.appVolume = 2;
         in.musicVolume = 1;
       }),
       2.0},
      {"a clock step back never drops below silence", with([](auto& in) {
         in.crossfadeEnabled = true;
         in.introFadeSeconds = 4;
         in.position = 0;
         in.elapsed = 0;
       }),
       0},
  };
  for (const Case& c : cases) EXPECT_NEAR(effectiveMusicVolumeFor(c.in), c.expected, 1e-12) << c.name;
}

TEST(FadeSecondsPlan, ClampsToThirtySeconds) {
  EXPECT_EQ(fadeSecondsPlan(0, 45).value, 30);
  EXPECT_TRUE(fadeSecondsPlan(0, 45).changed);
  EXPECT_FALSE(fadeSecondsPlan(30, 45).changed);
  EXPECT_EQ(fadeSecondsPlan(5, -1).value, 0);
}

}  // namespace
}  // namespace kolo::transport
