// Equaliser, output device and effect values of the operator state.
#include "operator_state/operator_state.h"

#include "audio/audio_processor.h"
#include "audio/equalizer_profile.h"
#include "audio/equalizer_route.h"

#include "api/kolo_core.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  QList<KoloQtQuickAudioProcessor*> processors() const {
    return {state_.mainAudio_, state_.deckAAudio_, state_.deckBAudio_};
  }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

class AudioRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root_.filePath(QStringLiteral("config")));
    QCoreApplication::setOrganizationName(QStringLiteral("KoloTest"));
    QCoreApplication::setApplicationName(QStringLiteral("AudioRoutes%1").arg(++serial_));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.filePath(QStringLiteral("data")).toUtf8());
  }
  void TearDown() override { qunsetenv("KOLO_UI_SMOKE_DATA_ROOT"); }

  static QList<double> gains(const KoloQtQuickOperatorState& state) {
    QList<double> out;
    for (const QVariant& v : state.equalizerGains()) out.append(v.toDouble());
    return out;
  }

  QTemporaryDir root_;
  static inline int serial_ = 0;
};

TEST_F(AudioRoutesTest, BandChangesClampNameTheBandAndFollowTheLock) {
  KoloQtQuickOperatorState state;
  const struct {
    int index;
    double gain;
    QString status;  // empty: nothing happens
    double stored;
  } steps[] = {
      {2, -2.5, "Equalizer band 3 set to -2.5 dB", -2.5},
      {2, -2.5, "", -2.5},
      {0, 20, "Equalizer band 1 set to 12.0 dB", 12},
      {0, std::numeric_limits<double>::quiet_NaN(), "Equalizer band 1 set to 0.0 dB", 0},
      {15, 3, "", 0},
      {-1, 3, "", 0},
  };
  QString expected = state.property("status").toString();
  for (const auto& step : steps) {
    state.setEqualizerBandGain(step.index, step.gain);
    if (!step.status.isEmpty()) expected = step.status;  // otherwise the line stays as it was
    EXPECT_EQ(state.property("status").toString(), expected) << step.index << " " << step.gain;
    if (step.index >= 0 && step.index < 15) {
      EXPECT_EQ(gains(state).at(step.index), step.stored);
    }
  }
  EXPECT_TRUE(state.mainEqualizerRouteEnabled());
  state.setProperty("equalizerBandsLocked", true);
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Equalizer bands locked"));
  state.setEqualizerBandGain(4, 3);
  EXPECT_EQ(gains(state), QList<double>(15, 3.0));
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Equalizer band 5 set to 3.0 dB"));
  state.resetEqualizer();
  EXPECT_EQ(gains(state), QList<double>(15, 0.0));
  EXPECT_FALSE(state.mainEqualizerRouteEnabled());
  EXPECT_EQ(state.equalizerBandFrequencies().size(), 15);
}

TEST_F(AudioRoutesTest, SingerDefaultProfileSaveLoadAndReset) {
  KoloQtQuickOperatorState state;
  state.setEqualizerBandGain(7, 4.5);
  state.loadSingerDefaultEqualizer();
  EXPECT_EQ(state.property("status").toString(),
            QStringLiteral("No singer default EQ was saved; loaded flat EQ"));
  EXPECT_EQ(gains(state), QList<double>(15, 0.0));
  state.setEqualizerBandGain(7, 4.5);
  state.saveCurrentEqualizerAsSingerDefault();
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Saved current EQ as the singer default"));
  EXPECT_TRUE(QFile::exists(root_.filePath(QStringLiteral("data/equalizer/singers/default.json"))));
  state.resetEqualizer();
  state.loadSingerDefaultEqualizer();
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Loaded singer default EQ"));
  EXPECT_EQ(gains(state).at(7), 4.5);
  state.resetSingerDefaultEqualizer();
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Singer default EQ reset"));
  EXPECT_EQ(gains(state).at(7), 4.5);  // the current curve stays
}

TEST_F(AudioRoutesTest, OutputChoiceIsTrimmedAndAMissingDeviceStaysSelected) {
  KoloQtQuickOperatorState state;
  ASSERT_FALSE(state.audioOutputOptions().isEmpty());
  EXPECT_EQ(state.audioOutputOptions().first().toMap().value("title"), QStringLiteral("System Default"));
  state.setAudioOutputDeviceId(QStringLiteral("  kolo.missing "));
  EXPECT_EQ(state.audioOutputDeviceId(), QStringLiteral("kolo.missing"));
  EXPECT_EQ(state.audioOutputDeviceName(), QStringLiteral("Saved output unavailable"));
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Audio output set to Saved output unavailable"));
  EXPECT_TRUE(state.audioOutputOptions().last().toMap().value("selected").toBool());
  state.setEqualizerBandGain(1, 1);
  state.setAudioOutputDeviceId(QStringLiteral("kolo.missing   "));
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Equalizer band 2 set to 1.0 dB"));
  EXPECT_EQ(state.audioOutputDeviceId(), QStringLiteral("kolo.missing"));
  state.setAudioOutputDeviceId(QString());
  EXPECT_EQ(state.property("status").toString(), QStringLiteral("Audio output follows System Default"));
  EXPECT_NE(state.mainAudioBufferOutput(), nullptr);
  EXPECT_NE(state.mainAudioBufferOutput(), state.fillerDeckAAudioBufferOutput());
}

TEST_F(AudioRoutesTest, EffectValuesAreClampedPatternsNeedAKnownName) {
  KoloQtQuickOperatorState state;
  state.setEchoMix(0.5);
  EXPECT_EQ(state.echoMix(), 0.28);
  state.setEchoDelayMilliseconds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(state.echoDelayMilliseconds(), 320);
  state.setChorusRateHz(6);
  EXPECT_EQ(state.chorusRateHz(), 3);
  state.armEffectPattern(QStringLiteral("delay"));
  EXPECT_TRUE(state.armedEffectPattern().isEmpty());
  state.armEffectPattern(QStringLiteral("Echo"));
  EXPECT_EQ(state.armedEffectPattern(), QStringLiteral("echo"));
  state.finishArmedEffectPattern();  // no tap: cleared
  EXPECT_TRUE(state.armedEffectPattern().isEmpty());
  EXPECT_TRUE(state.activeEffectPattern().isEmpty());
  state.armEffectPattern(QStringLiteral("reverb"));
  state.tapArmedEffectPattern();
  state.finishArmedEffectPattern();
  EXPECT_EQ(state.activeEffectPattern(), QStringLiteral("reverb"));
  EXPECT_EQ(state.effectPatternTapPulse(), 1);
  state.resetEffects();
  EXPECT_TRUE(state.activeEffectPattern().isEmpty());
  EXPECT_EQ(state.echoMix(), 0.0);
}

TEST_F(AudioRoutesTest, TheEqualizerFollowsThePerformingSingersOwnCurve) {
  KoloQtQuickOperatorState state;
  kolo_core* core = state.coreHandle();
  ASSERT_NE(core, nullptr);
  const int ann = kolo_core_add_singer(core, "Ann");
  const int bo = kolo_core_add_singer(core, "Bo");
  const int song = kolo_core_add_song(core, "/media/one.mp3", "One", "Band", "mp3");
  kolo_core_enqueue_for_singer(core, song, ann);
  kolo_core_enqueue_for_singer(core, song, bo);
  // Bo's curve was saved at an earlier show.
  QList<double> boCurve(15, 0.0);
  boCurve[3] = 4.0;
  ASSERT_TRUE(writeEqualizerProfile(singerEqualizerProfilePath(bo, "Bo"), boCurve, QStringLiteral("singer")));

  state.activateQueueEntry(0);
  state.setEqualizerBandGain(0, 2.0);
  const QString annFile = singerEqualizerProfilePath(ann, "Ann");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(annFile); }, 5000)) << "written after the pause";
  EXPECT_EQ(readEqualizerProfile(annFile).value_or(QList<double>()).value(0), 2.0);

  state.setEqualizerBandGain(1, -3.0);  // still pending when Bo's turn comes
  state.activateQueueEntry(0);
  state.confirmQueueActivation();
  ASSERT_EQ(kolo_core_current_singer_id(core), bo);
  EXPECT_EQ(gains(state), boCurve) << "Bo's own curve is loaded";
  EXPECT_EQ(readEqualizerProfile(annFile).value_or(QList<double>()).value(1), -3.0) << "Ann's pending change was kept";
}

TEST_F(AudioRoutesTest, MeterUpdatesOfOneTurnAreAnnouncedOnce) {
  KoloQtQuickOperatorState state;
  QSignalSpy meters(&state, &KoloQtQuickOperatorState::equalizerMetersChanged);
  for (KoloQtQuickAudioProcessor* processor : OperatorStateTestAccess(state).processors()) {
    ASSERT_NE(processor, nullptr);
    emit processor->meterLevelsChanged();
  }
  EXPECT_EQ(meters.count(), 0) << "announced on the next turn";
  QCoreApplication::processEvents();
  EXPECT_EQ(meters.count(), 1);
}

TEST_F(AudioRoutesTest, EffectChangesAnnounceTheEffectsAlone) {
  KoloQtQuickOperatorState state;
  QSignalSpy effects(&state, &KoloQtQuickOperatorState::effectsChanged);
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  state.setReverbMix(0.1);
  state.setReverbMix(0.1);
  state.armEffectPattern(QStringLiteral("echo"));
  state.tapArmedEffectPattern();
  state.clearEffectPattern();
  EXPECT_EQ(effects.count(), 4) << "an unchanged value announces nothing";
  EXPECT_EQ(changed.count(), 0) << "the whole state is not republished for an effect";
}

TEST_F(AudioRoutesTest, EqualizerChangesAreAnnouncedOncePerChange) {
  KoloQtQuickOperatorState state;
  QCoreApplication::processEvents();
  QSignalSpy equalizer(&state, &KoloQtQuickOperatorState::equalizerChanged);
  const struct {
    std::function<void()> act;
    int announced;
  } steps[] = {
      {[&] { state.setEqualizerBandGain(3, 4.0); }, 1},
      {[&] { state.setEqualizerBandGain(3, 4.0); }, 0},
      {[&] { state.setEqualizerBandsLocked(true); }, 1},
      {[&] { state.setReverbMix(0.1); }, 0},
      {[&] { state.resetEqualizer(); }, 1},
      {[&] { state.resetEqualizer(); }, 0},
  };
  int step = 0;
  for (const auto& s : steps) {
    equalizer.clear();
    s.act();
    QCoreApplication::processEvents();
    EXPECT_EQ(equalizer.count(), s.announced) << "step " << step++;
  }
}

TEST_F(AudioRoutesTest, TapOverrideAndTapsAnnounceTheBeatFollower) {
  KoloQtQuickOperatorState state;
  QSignalSpy beat(&state, &KoloQtQuickOperatorState::effectsBeatChanged);
  QSignalSpy effects(&state, &KoloQtQuickOperatorState::effectsChanged);

  state.startEffectsTapOverride();
  EXPECT_EQ(beat.count(), 1);
  EXPECT_TRUE(state.effectsTapOverrideActive());
  EXPECT_EQ(state.effectsBeatSource(), QStringLiteral("Tap"));
  EXPECT_DOUBLE_EQ(state.effectsBeatConfidence(), 0.35);
  EXPECT_EQ(state.effectsBeatPulse(), 1) << "starting the override counts as a beat";

  state.tapEffectsTempo();
  EXPECT_EQ(beat.count(), 2) << "the override was already on";
  EXPECT_EQ(state.effectsTapCount(), 1);
  EXPECT_DOUBLE_EQ(state.effectsBeatLevel(), 1.0);
  EXPECT_EQ(state.effectsBeatBpm(), 0) << "one tap gives no tempo";
  EXPECT_EQ(state.effectsBeatPulse(), 2);

  beat.clear();
  effects.clear();
  state.resetEffectsTapTempo();
  EXPECT_EQ(beat.count(), 1);
  EXPECT_EQ(effects.count(), 1);
  EXPECT_FALSE(state.effectsTapOverrideActive());
  EXPECT_EQ(state.effectsBeatSource(), QString());
  EXPECT_EQ(state.effectsBeatLevel(), 0);
  EXPECT_EQ(state.effectsTapCount(), 0);
  EXPECT_EQ(state.effectsBeatPulse(), 2) << "the pulse is never reset";

  beat.clear();
  state.resetEffectsTapTempo();
  EXPECT_EQ(beat.count(), 0) << "nothing was held";
}

}  // namespace
}  // namespace kolo::qtquick
