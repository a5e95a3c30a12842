// Clamping, normalising and change detection of every music setting.
#include "music/setting_decisions.h"

#include <gtest/gtest.h>

#include <limits>

namespace kolo::music {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SettingDecisions, Numbers) {
  const struct {
    const char* name;
    FillerNumberChange (*set)(double, double);
    double current;
    double requested;
    bool changed;
    double value;
  } cases[] = {
      {"gain nan", setFillerGainState, 0.5, kNan, true, 1.0},
      {"gain big", setFillerGainState, 0.5, 1e308, true, 1.0},
      {"gain -inf", setFillerGainState, 0.5, -kInf, true, 1.0},
      {"gain tiny move", setFillerGainState, 0.5, 0.50005, false, 0.50005},
      {"seconds nan", setFillerSecondsState, 0, kNan, true, 4},
      {"seconds big", setFillerSecondsState, 0, 99, true, 12},
      {"seconds negative", setFillerSecondsState, 0, -3, false, 0},
  };
  for (const auto& c : cases) {
    const FillerNumberChange change = c.set(c.current, c.requested);
    EXPECT_EQ(change.changed, c.changed) << c.name;
    EXPECT_EQ(change.scheduleSave, c.changed) << c.name;
    EXPECT_DOUBLE_EQ(change.value, c.value) << c.name;
  }

  FillerNumberChangeWithMessage change = setFillerVolumeState(0.45, 0.45005);
  EXPECT_FALSE(change.changed);
  EXPECT_TRUE(change.message.isEmpty());
  change = setFillerVolumeState(0.2, kNan);
  EXPECT_DOUBLE_EQ(change.value, 0.45);
  EXPECT_EQ(change.message, QStringLiteral("Music volume 45%"));
  change = setFillerCrossfaderState(0, 3);
  EXPECT_DOUBLE_EQ(change.value, 1);
  EXPECT_EQ(change.message, QStringLiteral("Music crossfader 100%"));
  change = setFillerCrossfaderState(0.5, kNan);
  EXPECT_DOUBLE_EQ(change.value, 0);
  EXPECT_EQ(change.message, QStringLiteral("Music crossfader 50%"));
}

TEST(SettingDecisions, FlagsAndDialog) {
  FillerFlagChange flag = setFillerFlagState(true, false);
  EXPECT_TRUE(flag.changed && flag.scheduleSave);
  EXPECT_FALSE(flag.saveNow);
  EXPECT_FALSE(setFillerFlagState(true, true).changed);
  flag = setFillerDeckEqualizerVisibleState(false, true);
  EXPECT_TRUE(flag.saveNow);
  EXPECT_EQ(flag.message, QStringLiteral("Music deck EQ visible"));
  EXPECT_TRUE(setFillerDeckEqualizerVisibleState(true, true).message.isEmpty());
  EXPECT_EQ(setFillerDialogVisible(false).message, QStringLiteral("Music hidden"));
}

TEST(SettingDecisions, Choices) {
  const struct {
    const char* name;
    FillerChoiceChange (*set)(const QString&, const QString&);
    const char* current;
    const char* requested;
    const char* value;
  } cases[] = {
      {"curve Linear", setFillerCrossfadeCurveState, "equalPower", "Linear", "linear"},
      {"curve lower", setFillerCrossfadeCurveState, "linear", "equalpower", "equalPower"},
      {"curve junk", setFillerCrossfadeCurveState, "linear", "steep", "equalPower"},
      {"behaviour DELETE", setFillerTrackBehaviorState, "retain", "DELETE", "delete"},
      {"behaviour junk", setFillerTrackBehaviorState, "delete", "drop", "retain"},
      {"labels icon", setFillerCommandLabelModeState, "both", "icon", "icon"},
      {"labels Text", setFillerCommandLabelModeState, "text", "Text", "both"},
  };
  for (const auto& c : cases) {
    const FillerChoiceChange change = c.set(QString::fromUtf8(c.current), QString::fromUtf8(c.requested));
    EXPECT_EQ(change.value, QString::fromUtf8(c.value)) << c.name;
    EXPECT_TRUE(change.changed) << c.name;
  }
  const FillerChoiceChange labels = setFillerCommandLabelModeState("both", "text");
  EXPECT_TRUE(labels.secondSideFlag && labels.thirdSideFlag);
  EXPECT_FALSE(labels.firstSideFlag);
  EXPECT_FALSE(setFillerTrackBehaviorState("retain", "Retain").changed);
}

TEST(SettingDecisions, Modes) {
  FillerModeChange mode = setFillerModeState("Off", "manual");
  EXPECT_TRUE(mode.changed && mode.modeIsOff && mode.saveNow);
  EXPECT_EQ(mode.message, QStringLiteral("Music mode: off"));
  EXPECT_EQ(setFillerModeState("  Between Singers ", "off").value, QStringLiteral("between"));
  EXPECT_EQ(setFillerModeState("Continuous", "off").value, QStringLiteral("continuous"));
  EXPECT_FALSE(setFillerModeState("whatever", "off").changed);

  FillerDeckModeChange deck = setFillerDeckModeState("SINGLE", "dual", kDeckPlaying);
  EXPECT_TRUE(deck.changed && deck.reloadDeckB && deck.restartDeckB && deck.setCrossfader);
  EXPECT_EQ(deck.deckBStatus, kDeckIdle);
  EXPECT_EQ(deck.crossfader, -1.0);
  EXPECT_FALSE(setFillerDeckModeState("single", "dual", kDeckPaused).setCrossfader);
  deck = setFillerDeckModeState("", "single", kDeckPlaying);
  EXPECT_EQ(deck.deckMode, QStringLiteral("dual"));
  EXPECT_TRUE(deck.changed);
  EXPECT_FALSE(deck.reloadDeckB);
  EXPECT_FALSE(setFillerDeckModeState("dual", "dual", kDeckIdle).changed);
}

TEST(SettingDecisions, Shuffle) {
  const QStringList tracks{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"};
  FillerShuffleChange shuffle = setFillerShuffleState(tracks, {}, false, true, 0, kDeckPlaying);
  EXPECT_TRUE(shuffle.changed && shuffle.value);
  EXPECT_FALSE(shuffle.requeueDeckB);
  EXPECT_EQ(shuffle.message, QStringLiteral("Music shuffle enabled"));
  shuffle = setFillerShuffleState(tracks, {"/m/c.mp3"}, true, false, 1, kDeckPaused);
  EXPECT_TRUE(shuffle.requeueDeckB);
  EXPECT_EQ(shuffle.deckBIndex, 0);
  EXPECT_EQ(shuffle.message, QStringLiteral("Music shuffle disabled"));
  EXPECT_EQ(setFillerShuffleState(tracks, {}, false, true, -1, kDeckIdle).deckBIndex, -1);
  EXPECT_FALSE(setFillerShuffleState(tracks, {}, true, true, 0, kDeckIdle).changed);
}

TEST(SettingDecisions, DeckViewCycle) {
  const struct {
    bool show, a, b;
    const char* view;
    const char* next;
  } cases[] = {
      {true, true, false, "A+EQ", "EQ+B"},
      {true, false, true, "EQ+B", "A+B"},
      {false, false, false, "A+B", "A+EQ"},
      {true, true, true, "A+B", "A+EQ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fillerDeckView(c.show, c.a, c.b), QString::fromUtf8(c.view));
    const FillerDeckViewChange change = cycleFillerDeckViewState(c.show, c.a, c.b);
    EXPECT_EQ(fillerDeckView(change.showDeckEqualizer, change.deckAEqualizerVisible, change.deckBEqualizerVisible),
              QString::fromUtf8(c.next));
    EXPECT_EQ(change.message, QStringLiteral("Music view: %1").arg(QString::fromUtf8(c.next)));
    EXPECT_EQ(change.deckMode, QStringLiteral("dual"));
  }
}

TEST(SettingDecisions, Equalizer) {
  const QList<double> flat(15, 0.0);
  FillerEqualizerBandChange band = setFillerDeckEqualizerBandState(true, flat, 3, 20);
  ASSERT_TRUE(band.valid && band.changed);
  EXPECT_EQ(band.gains[3], 12);
  EXPECT_EQ(band.appliedGains[3], 6);
  EXPECT_EQ(band.message, QStringLiteral("Deck B EQ band 4 set to 12.0 dB"));
  band = setFillerDeckEqualizerBandState(false, flat, 0, kNan);
  EXPECT_TRUE(band.valid);
  EXPECT_FALSE(band.changed);
  QList<double> damaged = flat;
  damaged[1] = kNan;
  band = setFillerDeckEqualizerBandState(false, damaged, 1, -3.5);
  EXPECT_TRUE(band.changed);
  EXPECT_EQ(band.message, QStringLiteral("Deck A EQ band 2 set to -3.5 dB"));
  EXPECT_FALSE(setFillerDeckEqualizerBandState(false, flat, 15, 1).valid);
  EXPECT_FALSE(setFillerDeckEqualizerBandState(false, flat, -1, 1).valid);

  const FillerEqualizerReset reset = resetFillerDeckEqualizerState(false, 15);
  EXPECT_EQ(reset.gains, flat);
  EXPECT_EQ(reset.message, QStringLiteral("Deck A EQ reset to flat"));
  EXPECT_EQ(appliedFillerEqualizerGains({30, -7, kNan}), (QList<double>{12, -3.5, 0}));
}

}  // namespace
}  // namespace kolo::music
