// The operator state's music members: property writes, the session gate,
// fade timers and the plans applied on deck commands and player reports.
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <limits>

#include "music_fixture.h"

namespace kolo::qtquick {
namespace {

using MusicStateTest = MusicFixture;

TEST_F(MusicStateTest, NumberWritesStoreOnlyRealChanges) {
  QSignalSpy controls(state_.get(), &KoloQtQuickOperatorState::playbackControlsChanged);
  state_->setFillerVolume(0.6);
  EXPECT_DOUBLE_EQ(state_->fillerVolume(), 0.6);
  EXPECT_EQ(status(), QStringLiteral("Music volume 60%"));
  const int afterFirst = controls.count();
  state_->setFillerVolume(0.60005);
  EXPECT_DOUBLE_EQ(state_->fillerVolume(), 0.6);
  EXPECT_EQ(controls.count(), afterFirst);

  state_->setFillerVolume(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(state_->fillerVolume(), 0.45);
  state_->setFillerDeckAGain(1e308);
  EXPECT_DOUBLE_EQ(state_->fillerDeckAGain(), 1.0);
  state_->setFillerFadeInSeconds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(state_->fillerFadeInSeconds(), 4.0);
  state_->setFillerCrossfader(3);
  EXPECT_DOUBLE_EQ(state_->fillerCrossfader(), 1.0);
  EXPECT_EQ(status(), QStringLiteral("Music crossfader 100%"));
}

TEST_F(MusicStateTest, ModesAndViews) {
  EXPECT_FALSE(state_->fillerEnabled());
  state_->setFillerMode(QStringLiteral("  Between Singers "));
  EXPECT_EQ(state_->fillerMode(), QStringLiteral("between"));
  EXPECT_TRUE(state_->fillerEnabled());
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("paused"));
  state_->setFillerMode(QStringLiteral("Off"));
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("idle"));
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("idle"));
  EXPECT_EQ(status(), QStringLiteral("Music mode: off"));

  state_->cycleFillerDeckView();  // A+B -> A+EQ
  EXPECT_TRUE(state_->showFillerDeckEqualizer() && state_->fillerDeckAEqualizerVisible());
  EXPECT_FALSE(state_->fillerDeckBEqualizerVisible());
  EXPECT_EQ(status(), QStringLiteral("Music view: A+EQ"));

  state_->setFillerDeckBEqualizerVisible(true);
  EXPECT_EQ(state_->property("fillerDeckBEqualizerVisible").toBool(), true);
  state_->showFillerDialog();
  EXPECT_TRUE(state_->fillerDialogVisible());
  EXPECT_EQ(status(), QStringLiteral("Music visible"));
  state_->toggleFillerDeckAutoFade(false);
  EXPECT_FALSE(state_->fillerDeckBAutoFadeEnabled());
}

TEST_F(MusicStateTest, SessionGateStopsOnlyStarts) {
  QSignalSpy asked(state_.get(), &KoloQtQuickOperatorState::sessionConfirmationRequested);
  access_->setStatuses(QStringLiteral("paused"), QStringLiteral("idle"));
  state_->playPauseFillerDeckA();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("paused"));

  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  state_->playPauseFillerDeckA();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("paused"));
  EXPECT_EQ(status(), QStringLiteral("Music deck A pausing"));

  state_->toggleFillerAutoplay();
  EXPECT_EQ(asked.count(), 2);
  EXPECT_EQ(state_->fillerMode(), QStringLiteral("off"));
}

TEST_F(MusicStateTest, AutoplayThenFadeInEndsPlaying) {
  state_->confirmSessionReady();
  state_->setFillerFadeInSeconds(0);
  state_->toggleFillerAutoplay();
  EXPECT_EQ(state_->fillerMode(), QStringLiteral("between"));
  EXPECT_EQ(state_->fillerDeckAIndex(), 0);
  EXPECT_EQ(state_->fillerDeckBIndex(), 1);
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("fadingIn"));
  EXPECT_EQ(state_->fillerDeckATitle(), QStringLiteral("a.mp3"));
  QTRY_VERIFY_WITH_TIMEOUT(state_->fillerDeckAMediaDevice() != nullptr, 5000);
  EXPECT_EQ(state_->fillerDeckAMediaUrl(), QUrl::fromLocalFile(tracks_[0]));
  EXPECT_EQ(state_->fillerDeckAMediaDevice()->size(), 4096);
  EXPECT_EQ(status(), QStringLiteral("Music autoplay playing"));
  QTRY_COMPARE_WITH_TIMEOUT(state_->fillerDeckAStatus(), QStringLiteral("playing"), 2000);
  state_->toggleFillerAutoplay();
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("paused"));
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("paused"));
}

TEST_F(MusicStateTest, AnOldFadeInTimerDoesNotCutANewFadeShort) {
  state_->confirmSessionReady();
  state_->setFillerFadeInSeconds(0.3);
  state_->playPauseFillerDeckA();  // fade-in timer 1
  QTest::qWait(150);
  state_->playPauseFillerDeckA();  // pause
  state_->playPauseFillerDeckA();  // fade-in timer 2, due 300 ms from now
  QTest::qWait(200);               // timer 1 has fired by now
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("fadingIn"));
  QTRY_COMPARE_WITH_TIMEOUT(state_->fillerDeckAStatus(), QStringLiteral("playing"), 2000);
}

TEST_F(MusicStateTest, ProgressNearTheEndCrossfadesAndCompletes) {
  state_->confirmSessionReady();
  state_->setFillerMode(QStringLiteral("continuous"));
  state_->setFillerAutoTransitionSeconds(0.2);
  state_->loadFillerTrackToDeck(0, true);
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  QSignalSpy progress(state_.get(), &KoloQtQuickOperatorState::fillerProgressChanged);
  state_->updateFillerDeckProgress(true, 1000, 10000);
  EXPECT_FALSE(state_->fillerAutomaticTransitionInProgress());
  state_->updateFillerDeckProgress(true, 9900, 10000);
  EXPECT_GE(progress.count(), 2);
  ASSERT_TRUE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_EQ(state_->fillerDeckBIndex(), 1);
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("playing"));
  EXPECT_EQ(status(), QStringLiteral("Crossfading from Music deck A to B"));
  // The outgoing deck's end during the crossfade is ignored.
  state_->finishFillerDeck(true);
  EXPECT_TRUE(state_->fillerAutomaticTransitionInProgress());
  QTRY_VERIFY_WITH_TIMEOUT(!state_->fillerAutomaticTransitionInProgress(), 2000);
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("paused"));
  EXPECT_DOUBLE_EQ(state_->fillerCrossfader(), 1.0);
}

TEST_F(MusicStateTest, MovingTheCrossfaderStopsARunningCrossfade) {
  state_->confirmSessionReady();
  state_->setFillerMode(QStringLiteral("between"));
  state_->setFillerAutoTransitionSeconds(4);
  state_->loadFillerTrackToDeck(0, true);
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  state_->updateFillerDeckProgress(true, 9000, 10000);
  ASSERT_TRUE(state_->fillerAutomaticTransitionInProgress());
  state_->setFillerCrossfader(state_->fillerCrossfader());
  EXPECT_FALSE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_NE(access_->crossfade()->state(), QAbstractAnimation::Running);
}

TEST_F(MusicStateTest, FinishedTrackWithAClosedGateKeepsItsConsumption) {
  state_->setFillerMode(QStringLiteral("between"));
  state_->setFillerAutoTransitionEnabled(true);
  access_->setTrackBehavior(QStringLiteral("delete"));
  access_->setStatuses(QStringLiteral("paused"), QStringLiteral("paused"));
  state_->loadFillerTrackToDeck(0, true);
  state_->loadFillerTrackToDeck(1, false);
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("paused"));
  QSignalSpy asked(state_.get(), &KoloQtQuickOperatorState::sessionConfirmationRequested);
  state_->finishFillerDeck(true);
  EXPECT_EQ(asked.count(), 0);
  EXPECT_TRUE(access_->consumedA().contains(tracks_[0]));
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("paused"));

  state_->confirmSessionReady();
  access_->setStatuses(QStringLiteral("paused"), QStringLiteral("playing"));
  state_->finishFillerDeck(false);
  EXPECT_EQ(state_->fillerDeckAIndex(), 2);
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("playing"));
  EXPECT_EQ(status(), QStringLiteral("Music autoplay advanced"));
}

TEST_F(MusicStateTest, StopEjectAndErrorsEmptyTheDeck) {
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  state_->stopFillerDeck(true);
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("idle"));
  EXPECT_EQ(status(), QStringLiteral("Music deck A stopped"));
  access_->setStatuses(QStringLiteral("idle"), QStringLiteral("playing"));
  state_->ejectFillerDeck(false);
  EXPECT_EQ(state_->fillerDeckBIndex(), -1);
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("idle"));
  EXPECT_EQ(status(), QStringLiteral("Music deck B ejected"));
  access_->setStatuses(QStringLiteral("fadingIn"), QStringLiteral("idle"));
  access_->reportError(true, QStringLiteral("  no decoder "));
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("idle"));
  EXPECT_EQ(status(), QStringLiteral("Music deck A error: no decoder"));
}

TEST_F(MusicStateTest, NextCrossfadesOnlyWhenItCan) {
  state_->confirmSessionReady();
  state_->setFillerAutoTransitionEnabled(true);
  state_->setFillerAutoTransitionSeconds(4);
  state_->loadFillerTrackToDeck(0, true);

  state_->setFillerDeckMode(QStringLiteral("single"));
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  state_->nextFillerTrack();
  EXPECT_FALSE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_EQ(state_->fillerDeckAIndex(), 1);
  EXPECT_EQ(status(), QStringLiteral("Selected next track for Music deck A"));

  state_->setFillerDeckMode(QStringLiteral("dual"));
  access_->setStatuses(QStringLiteral("paused"), QStringLiteral("idle"));
  state_->nextFillerTrack();
  EXPECT_FALSE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_EQ(state_->fillerDeckAIndex(), 2);

  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  state_->nextFillerTrack();
  ASSERT_TRUE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_EQ(state_->fillerDeckBIndex(), 0);
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("playing"));
  EXPECT_EQ(status(), QStringLiteral("Manually transitioning from Music deck A to B"));
  // Pausing a deck leaves the crossfade running; a karaoke start stops it and fades out.
  state_->playPauseFillerDeckB();
  EXPECT_TRUE(state_->fillerAutomaticTransitionInProgress());
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("playing"));
  state_->fadeOutFillerForKaraoke();
  EXPECT_FALSE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("fadingOut"));
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("fadingOut"));
}

TEST_F(MusicStateTest, ManualTransitionAndBetweenSingersRespectTheGate) {
  state_->setFillerAutoTransitionEnabled(true);
  state_->setFillerDeckMode(QStringLiteral("dual"));
  state_->setFillerMode(QStringLiteral("between"));
  state_->loadFillerTrackToDeck(0, true);
  access_->setStatuses(QStringLiteral("playing"), QStringLiteral("idle"));
  QSignalSpy asked(state_.get(), &KoloQtQuickOperatorState::sessionConfirmationRequested);
  state_->nextFillerTrack();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_FALSE(state_->fillerAutomaticTransitionInProgress());
  EXPECT_EQ(state_->fillerDeckAIndex(), 0);

  access_->setStatuses(QStringLiteral("idle"), QStringLiteral("idle"));
  state_->startFillerBetweenSingers();
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("idle"));
  EXPECT_EQ(asked.count(), 1);
  state_->confirmSessionReady();
  state_->startFillerBetweenSingers();
  EXPECT_EQ(state_->fillerDeckAStatus(), QStringLiteral("fadingIn"));
  EXPECT_EQ(state_->fillerDeckBIndex(), 1);
  EXPECT_EQ(status(), QStringLiteral("Music playing between singers: a.mp3"));
}

TEST_F(MusicStateTest, PlayingDeckBWithoutATrackQueuesTheOneAfterDeckA) {
  state_->confirmSessionReady();
  state_->loadFillerTrackToDeck(1, true);
  state_->ejectFillerDeck(false);
  state_->playPauseFillerDeckB();
  EXPECT_EQ(state_->fillerDeckBIndex(), 2);
  EXPECT_EQ(state_->fillerDeckBStatus(), QStringLiteral("fadingIn"));
  EXPECT_DOUBLE_EQ(state_->fillerCrossfader(), 1.0);
}

TEST_F(MusicStateTest, DeckEqualizers) {
  state_->resetFillerDeckEqualizer(false);
  state_->resetFillerDeckEqualizer(true);
  EXPECT_EQ(status(), QStringLiteral("Deck B EQ reset to flat"));
  EXPECT_FALSE(state_->fillerEqualizerRouteEnabled());
  state_->setFillerDeckEqualizerBandGain(false, 14, 3.0);
  EXPECT_EQ(state_->fillerDeckAEqualizerGains().at(14).toDouble(), 3.0);
  EXPECT_EQ(status(), QStringLiteral("Deck A EQ band 15 set to 3.0 dB"));
  EXPECT_TRUE(state_->fillerEqualizerRouteEnabled());
  state_->resetFillerDeckEqualizer(false);
  state_->setFillerDeckEqualizerBandGain(true, 0, 0.005);
  EXPECT_FALSE(state_->fillerEqualizerRouteEnabled());
  state_->setFillerDeckEqualizerBandGain(true, 0, -0.01);
  EXPECT_TRUE(state_->fillerEqualizerRouteEnabled());
  const QString before = status();
  state_->setFillerDeckEqualizerBandGain(true, 15, 3.0);
  EXPECT_EQ(status(), before);
}

TEST_F(MusicStateTest, NextTracksAreReadAheadAndDroppedWhenNoLongerWanted) {
  state_->loadFillerTrackToDeck(0, true);
  QTRY_COMPARE_WITH_TIMEOUT(access_->cache().order().size(), 3, 5000);
  EXPECT_EQ(access_->cache().bytes(tracks_[2]).size(), 4096);
  QTRY_VERIFY_WITH_TIMEOUT(state_->fillerDeckAMediaDevice() != nullptr, 5000);
  // A deck activated from the cache shares the cached bytes, so they are held once.
  state_->loadFillerTrackToDeck(2, false);
  ASSERT_NE(state_->fillerDeckBMediaDevice(), nullptr);
  EXPECT_EQ(access_->preloads().deckB.bytes.constData(), access_->cache().bytes(tracks_[2]).constData());

  access_->setTracks({tracks_[0]});
  access_->schedulePreloads();
  EXPECT_EQ(access_->cache().order(), QStringList{tracks_[0]});
  access_->setTracks({});
  access_->schedulePreloads();
  EXPECT_TRUE(access_->cache().order().isEmpty());
  EXPECT_EQ(access_->cache().cachedBytes(), 0);
}

TEST_F(MusicStateTest, AFailedPreloadWaitsFiveSecondsOfMonotonicTime) {
  qint64 now = 1000000;
  access_->setClock([&now] { return now; });
  const QString missing = root_.filePath(QStringLiteral("music/missing.mp3"));
  access_->setTracks({missing});
  access_->schedulePreloads();
  QTRY_VERIFY_WITH_TIMEOUT(access_->preloads().failures.contains(missing), 5000);
  EXPECT_EQ(access_->preloads().failures.value(missing), 1000000);
  now += 4999;
  access_->schedulePreloads();
  EXPECT_FALSE(access_->preloads().pending.contains(missing));
  now += 1;
  access_->schedulePreloads();
  EXPECT_TRUE(access_->preloads().pending.contains(missing));
}

TEST_F(MusicStateTest, ADeckWhoseTrackCannotBeReadReportsIt) {
  const QString missing = root_.filePath(QStringLiteral("music/missing.mp3"));
  access_->setTracks({missing});
  state_->loadFillerTrackToDeck(0, false);
  QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("Music deck B error: Could not load media without disk streaming: ")), 5000);
  EXPECT_EQ(state_->fillerDeckBMediaDevice(), nullptr);
  EXPECT_TRUE(state_->fillerDeckBMediaUrl().isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
