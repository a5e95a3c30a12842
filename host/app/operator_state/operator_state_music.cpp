// Background music: property writes through the setting decisions, deck
// commands and player reports through the transport and sequencing plans.
#include "operator_state/operator_state.h"

#include <QJsonObject>
#include <QTimer>
#include <QVariantAnimation>

#include "audio/audio_processor.h"
#include "music/deck_transport.h"
#include "music/playlists.h"
#include "music/sequencing.h"
#include "music/setting_decisions.h"
#include "settings/settings_values.h"
#include "trace/session_trace.h"

namespace kolo::qtquick {

using namespace kolo::music;

// Reading.

QString KoloQtQuickOperatorState::fillerDeckAPath() const {
  return fillerTrackPathAt(settings_.filler.fillerTracks, settings_.filler.fillerDeckAIndex);
}

QString KoloQtQuickOperatorState::fillerDeckBPath() const {
  return fillerTrackPathAt(settings_.filler.fillerTracks, music_.fillerDeckBIndex);
}

QString KoloQtQuickOperatorState::fillerDeckATitle() const {
  return kolo::music::fillerDeckATitle(settings_.filler.fillerTracks, settings_.filler.fillerDeckAIndex);
}

QString KoloQtQuickOperatorState::fillerDeckBTitle() const {
  return kolo::music::fillerDeckBTitle(settings_.filler.fillerTracks, music_.fillerDeckBIndex);
}

QStringList KoloQtQuickOperatorState::fillerDeckATracks() const {
  return fillerDeckTracks(settings_.filler.fillerTracks, settings_.filler.fillerDeckAConsumedTracks);
}

QStringList KoloQtQuickOperatorState::fillerDeckBTracks() const {
  return fillerDeckTracks(settings_.filler.fillerTracks, settings_.filler.fillerDeckBConsumedTracks);
}

// Shared steps of the deck commands.

QString& KoloQtQuickOperatorState::fillerDeckStatusRef(bool deckA) {
  return deckA ? music_.fillerDeckAStatus : music_.fillerDeckBStatus;
}

int& KoloQtQuickOperatorState::fillerDeckIndexRef(bool deckA) {
  return deckA ? settings_.filler.fillerDeckAIndex : music_.fillerDeckBIndex;
}

void KoloQtQuickOperatorState::setFillerDeckProgress(bool deckA, double position, double duration) {
  (deckA ? fillerRuntime_.deckAPositionMilliseconds : fillerRuntime_.deckBPositionMilliseconds) = position;
  (deckA ? fillerRuntime_.deckADurationMilliseconds : fillerRuntime_.deckBDurationMilliseconds) = duration;
}

bool KoloQtQuickOperatorState::fillerSessionGateOpen(bool askOperator) {
  if (fillerRuntime_.sessionReadyConfirmed) return true;
  if (askOperator) emit sessionConfirmationRequested();
  return false;
}

void KoloQtQuickOperatorState::stopFillerTransition() {
  // stop() never emits finished, so a stopped crossfade is not completed.
  if (crossfade_) crossfade_->stop();
  music_.transitionInProgress = false;
}

void KoloQtQuickOperatorState::startFillerFadeIn(bool deckA) {
  QString& status = fillerDeckStatusRef(deckA);
  const FillerFadeStep step = beginFillerFadeInState(status, settings_.filler.fillerFadeInSeconds);
  if (step.changed) status = step.status;
  unsigned& generation = deckA ? fillerRuntime_.deckAFadeGeneration : fillerRuntime_.deckBFadeGeneration;
  const unsigned started = ++generation;
  QTimer::singleShot(step.fadeMilliseconds, this, [this, deckA, started] {
    if (started != (deckA ? fillerRuntime_.deckAFadeGeneration : fillerRuntime_.deckBFadeGeneration)) return;
    QString& current = fillerDeckStatusRef(deckA);
    const FillerFadeStep done = completeFillerFadeInState(current);
    if (!done.changed) return;
    current = done.status;
    refreshPlaybackControls();
    emit changed();
  });
}

void KoloQtQuickOperatorState::finishFillerCommand(const QString& message) {
  setStatusText(message);
  refreshPlaybackControls();
  emit changed();
}

// Deck commands.

void KoloQtQuickOperatorState::playPauseFillerDeckA() { playPauseFillerDeck(true); }

void KoloQtQuickOperatorState::playPauseFillerDeckB() { playPauseFillerDeck(false); }

void KoloQtQuickOperatorState::playPauseFillerDeck(bool deckA) {
  if (!deckA && music_.fillerDeckBIndex < 0) queueNextFillerTrackOnDeckB();
  const FillerPlayPausePlan plan = toggleFillerDeckPlayback(
      static_cast<int>(settings_.filler.fillerTracks.size()), fillerDeckIndexRef(deckA), fillerDeckStatusRef(deckA),
      settings_.filler.fillerFadeOutSeconds, deckA ? -1.0 : 1.0, deckA);
  if (!plan.accepted) return finishFillerCommand(plan.message);
  if (plan.startFadeIn && !fillerSessionGateOpen(true)) return;
  // Play and pause leave a running crossfade alone.
  fillerDeckIndexRef(deckA) = plan.index;
  if (plan.setCrossfader) settings_.filler.fillerCrossfader = plan.crossfader;
  fillerDeckStatusRef(deckA) = plan.status;
  if (plan.reloadDeck) activateFillerMediaBufferForDeck(deckA, false);
  if (plan.refreshPreloads) scheduleFillerMediaPreloads();
  finishFillerCommand(plan.message);
  if (plan.startFadeIn) startFillerFadeIn(deckA);
}

void KoloQtQuickOperatorState::queueNextFillerTrackOnDeckB() {
  const FillerTrackChoice next = findNextFillerTrack(
      settings_.filler.fillerTracks, settings_.filler.fillerDeckBConsumedTracks, settings_.filler.fillerDeckAIndex);
  music_.fillerDeckBIndex = next.index;
  setFillerDeckProgress(false, next.positionMilliseconds, next.durationMilliseconds);
}

void KoloQtQuickOperatorState::stopFillerDeck(bool deckA) {
  stopFillerTransition();
  const FillerDeckStop stop = stopFillerDeckState(deckA);
  fillerDeckStatusRef(deckA) = stop.status;
  setFillerDeckProgress(deckA, stop.positionMilliseconds, stop.durationMilliseconds);
  activateFillerMediaBufferForDeck(deckA, true);
  persistSettingsNow();
  emit fillerProgressChanged();
  finishFillerCommand(stop.message);
}

void KoloQtQuickOperatorState::stopFillerDecks() {
  stopFillerTransition();
  const FillerDecksStop stop = stopFillerDecksState();
  music_.fillerDeckAStatus = stop.statusA;
  music_.fillerDeckBStatus = stop.statusB;
  setFillerDeckProgress(true, stop.deckAPositionMilliseconds, stop.deckADurationMilliseconds);
  setFillerDeckProgress(false, stop.deckBPositionMilliseconds, stop.deckBDurationMilliseconds);
  activateFillerMediaBufferForDeck(true, true);
  activateFillerMediaBufferForDeck(false, true);
  emit fillerProgressChanged();
  finishFillerCommand(stop.message);
}

void KoloQtQuickOperatorState::ejectFillerDeck(bool deckA) {
  stopFillerTransition();
  const FillerDeckChange change = ejectFillerDeckState(deckA);
  applyFillerDeckChange(deckA, change);
}

void KoloQtQuickOperatorState::applyFillerDeckChange(bool deckA, const FillerDeckChange& change) {
  fillerDeckIndexRef(deckA) = change.index;
  fillerDeckStatusRef(deckA) = change.status;
  setFillerDeckProgress(deckA, change.positionMilliseconds, change.durationMilliseconds);
  setStatusText(change.message);
  if (change.reloadDeck) activateFillerMediaBufferForDeck(deckA, change.restart);
  if (change.refreshPreloads) scheduleFillerMediaPreloads();
  if (change.persist) persistSettingsNow();
  emit fillerProgressChanged();
  finishFillerCommand(change.message);
  if (change.startFadeIn) startFillerFadeIn(deckA);
}

void KoloQtQuickOperatorState::loadFillerTrackToDeck(int index, bool deckA) {
  const QStringList& tracks = settings_.filler.fillerTracks;
  const FillerDeckChange change = loadFillerTrackState(index, static_cast<int>(tracks.size()),
                                                       fillerDeckStatusRef(deckA), fillerTrackPathAt(tracks, index),
                                                       deckA);
  if (!change.accepted) return;
  if (change.startFadeIn && !fillerSessionGateOpen(true)) return;
  stopFillerTransition();
  applyFillerDeckChange(deckA, change);
}

void KoloQtQuickOperatorState::selectFillerTrack(int index) { loadFillerTrackToDeck(index, true); }

void KoloQtQuickOperatorState::toggleFillerAutoplay() {
  FillerSettings& filler = settings_.filler;
  const FillerAutoplayPlan plan =
      toggleFillerAutoplayState(filler.fillerTracks, filler.fillerDeckAIndex, filler.fillerDeckBConsumedTracks,
                                filler.fillerMode, music_.fillerDeckAStatus, music_.fillerDeckBStatus);
  if (plan.start && !fillerSessionGateOpen(true)) return;
  stopFillerTransition();
  music_.fillerDeckAStatus = plan.deckAStatus;
  music_.fillerDeckBStatus = plan.deckBStatus;
  if (plan.start) {
    filler.fillerMode = plan.mode;
    filler.fillerDeckAIndex = plan.deckAIndex;
    music_.fillerDeckBIndex = plan.deckBIndex;
    setFillerDeckProgress(false, plan.deckBPositionMilliseconds, plan.deckBDurationMilliseconds);
    filler.fillerCrossfader = plan.crossfader;
    activateFillerMediaBufferForDeck(true, true);
    activateFillerMediaBufferForDeck(false, true);
    scheduleFillerMediaPreloads();
    persistSettingsNow();
  }
  finishFillerCommand(plan.message);
  if (plan.startDeckAFadeIn) startFillerFadeIn(true);
}

// Player reports.

void KoloQtQuickOperatorState::updateFillerDeckProgress(bool deckA, double positionMilliseconds,
                                                        double durationMilliseconds) {
  const FillerSettings& filler = settings_.filler;
  const FillerProgressUpdate update = fillerDeckProgressState(
      positionMilliseconds, durationMilliseconds, filler.fillerAutoTransitionEnabled,
      deckA ? filler.fillerDeckAAutoFadeEnabled : filler.fillerDeckBAutoFadeEnabled, filler.fillerMode,
      filler.fillerAutoTransitionSeconds, music_.transitionInProgress, fillerDeckStatusRef(deckA));
  setFillerDeckProgress(deckA, update.positionMilliseconds, update.durationMilliseconds);
  emit fillerProgressChanged();
  if (update.startAutomaticTransition) checkFillerAutoTransition(deckA);
}

void KoloQtQuickOperatorState::checkFillerAutoTransition(bool fromDeckA) {
  if (!crossfade_ || music_.transitionInProgress || settings_.filler.fillerTracks.isEmpty()) return;
  const FillerSettings& filler = settings_.filler;
  const FillerTransitionPlan plan = planFillerCrossfade(
      filler.fillerTracks, filler.fillerDeckAConsumedTracks, filler.fillerDeckBConsumedTracks, fromDeckA,
      {music_.fillerDeckAStatus, music_.fillerDeckBStatus, filler.fillerDeckAIndex, music_.fillerDeckBIndex},
      filler.fillerAutoTransitionSeconds);
  // The automatic path never asks the operator; a closed gate drops it.
  if (!plan.planned || !fillerSessionGateOpen(false)) return;
  applyFillerTransition(plan);
  startFillerCrossfade(fromDeckA, plan);
}

void KoloQtQuickOperatorState::applyFillerTransition(const FillerTransitionPlan& plan) {
  settings_.filler.fillerDeckAIndex = plan.deckAIndex;
  music_.fillerDeckBIndex = plan.deckBIndex;
  music_.fillerDeckAStatus = plan.deckAStatus;
  music_.fillerDeckBStatus = plan.deckBStatus;
  if (plan.writeDeckADuration) setFillerDeckProgress(true, plan.deckAPositionMilliseconds, plan.deckADurationMilliseconds);
  if (plan.writeDeckBDuration) setFillerDeckProgress(false, plan.deckBPositionMilliseconds, plan.deckBDurationMilliseconds);
  if (plan.reloadDeckA) activateFillerMediaBufferForDeck(true, plan.restartDeckA);
  if (plan.reloadDeckB) activateFillerMediaBufferForDeck(false, plan.restartDeckB);
  if (plan.refreshPreloads) scheduleFillerMediaPreloads();
  settings_.filler.fillerCrossfader = plan.crossfaderStart;
}

void KoloQtQuickOperatorState::startFillerCrossfade(bool fromDeckA, const FillerTransitionPlan& plan) {
  fillerRuntime_.transitionFromDeckA = fromDeckA;
  music_.transitionInProgress = true;
  crossfade_->stop();
  crossfade_->setDuration(plan.durationMilliseconds);
  crossfade_->setStartValue(settings_.filler.fillerCrossfader);
  crossfade_->setEndValue(plan.crossfaderEnd);
  crossfade_->start();
  emit fillerProgressChanged();
  finishFillerCommand(plan.message);
}

void KoloQtQuickOperatorState::completeFillerTransition() {
  const FillerCrossfadeCompletion done =
      completeFillerCrossfadeState(music_.transitionInProgress, fillerRuntime_.transitionFromDeckA,
                                   music_.fillerDeckAStatus, music_.fillerDeckBStatus);
  if (!done.apply) return;
  music_.fillerDeckAStatus = done.deckAStatus;
  music_.fillerDeckBStatus = done.deckBStatus;
  if (done.requeueDeckB) queueNextFillerTrackOnDeckB();
  music_.transitionInProgress = false;
  if (done.persist) persistSettingsNow();
  refreshPlaybackControls();
  emit changed();
}

void KoloQtQuickOperatorState::finishFillerDeck(bool deckA) {
  if (music_.transitionInProgress && fillerRuntime_.transitionFromDeckA == deckA) return;
  stopFillerTransition();
  FillerSettings& filler = settings_.filler;
  bool newlyConsumed = false;
  if (filler.fillerTrackBehavior == QLatin1String("delete") && consumeFillerDeckTrack(deckA, fillerDeckIndexRef(deckA))) {
    newlyConsumed = true;
    // Kept even when the gate drops the plan below.
    saveFillerPlaylistNow();
  }
  const bool advance = filler.fillerAutoTransitionEnabled && fillerModeAutomates(filler.fillerMode);
  const FillerFinishPlan plan = planFillerDeckFinished(
      filler.fillerTracks, filler.fillerDeckAConsumedTracks, filler.fillerDeckBConsumedTracks, deckA, advance,
      newlyConsumed, {music_.fillerDeckAStatus, music_.fillerDeckBStatus, filler.fillerDeckAIndex, music_.fillerDeckBIndex});
  const bool playing = plan.deckAStatus == kDeckPlaying || plan.deckBStatus == kDeckPlaying;
  if (playing && !fillerSessionGateOpen(false)) return;
  filler.fillerDeckAIndex = plan.deckAIndex;
  music_.fillerDeckBIndex = plan.deckBIndex;
  music_.fillerDeckAStatus = plan.deckAStatus;
  music_.fillerDeckBStatus = plan.deckBStatus;
  if (deckA || plan.reloadDeckA) {
    fillerRuntime_.deckAPositionMilliseconds = plan.deckAPositionMilliseconds;
    if (plan.writeDeckADuration) fillerRuntime_.deckADurationMilliseconds = plan.deckADurationMilliseconds;
  }
  if (!deckA || plan.reloadDeckB) {
    fillerRuntime_.deckBPositionMilliseconds = plan.deckBPositionMilliseconds;
    if (plan.writeDeckBDuration) fillerRuntime_.deckBDurationMilliseconds = plan.deckBDurationMilliseconds;
  }
  if (plan.setCrossfader) filler.fillerCrossfader = plan.crossfader;
  if (plan.reloadDeckA) activateFillerMediaBufferForDeck(true, plan.restartDeckA);
  if (plan.reloadDeckB) activateFillerMediaBufferForDeck(false, plan.restartDeckB);
  if (plan.refreshPreloads) scheduleFillerMediaPreloads();
  if (plan.persist) persistSettingsNow();
  emit fillerProgressChanged();
  finishFillerCommand(plan.message);
}

void KoloQtQuickOperatorState::completeFillerFadeOut(bool deckA) {
  QString& status = fillerDeckStatusRef(deckA);
  const FillerFadeStep step = completeFillerFadeOutState(status);
  if (!step.changed) return;
  status = step.status;
  refreshPlaybackControls();
  emit changed();
}

void KoloQtQuickOperatorState::reportFillerError(bool deckA, const QString& message) {
  const FillerDeckError error = fillerDeckErrorState(deckA, message);
  writeSessionTraceEvent(QStringLiteral("filler.error"), QJsonObject{{QStringLiteral("deck"), fillerDeckLetter(deckA)}});
  stopFillerTransition();
  fillerDeckStatusRef(deckA) = error.status;
  finishFillerCommand(error.message);
}

bool KoloQtQuickOperatorState::consumeFillerDeckTrack(bool deckA, int index) {
  FillerSettings& filler = settings_.filler;
  QSet<QString>& consumed = deckA ? filler.fillerDeckAConsumedTracks : filler.fillerDeckBConsumedTracks;
  FillerConsumedUpdate update = markFillerTrackConsumed(filler.fillerTracks, consumed, index);
  if (!update.added) return false;
  consumed = std::move(update.consumedTracks);
  return true;
}

void KoloQtQuickOperatorState::saveFillerPlaylistNow() {
  syncFillerPlaylistStore();
  persistSettingsNow();
}

void KoloQtQuickOperatorState::loadFillerPlaylistTrackForDeck(int playlistIndex, bool deckA) {
  const FillerSettings& filler = settings_.filler;
  const int index = fillerPlaylistIndexForDeckTrack(
      filler.fillerTracks, deckA ? filler.fillerDeckAConsumedTracks : filler.fillerDeckBConsumedTracks, playlistIndex);
  if (index >= 0) loadFillerTrackToDeck(index, deckA);
}

void KoloQtQuickOperatorState::selectFillerTrackForDeck(bool deckA, bool next) {
  FillerSettings& filler = settings_.filler;
  const FillerTrackSelection selection = selectFillerTrackState(
      filler.fillerTracks, deckA ? filler.fillerDeckAConsumedTracks : filler.fillerDeckBConsumedTracks, deckA, next,
      filler.fillerTrackBehavior == QLatin1String("delete"), fillerDeckIndexRef(deckA));
  if (!selection.accepted) return;
  if (selection.consumedChanged) {
    (deckA ? filler.fillerDeckAConsumedTracks : filler.fillerDeckBConsumedTracks) = selection.consumedTracks;
    saveFillerPlaylistNow();
  }
  if (selection.noneAvailable) {
    fillerDeckIndexRef(deckA) = -1;
    activateFillerMediaBufferForDeck(deckA, true);
  } else {
    loadFillerTrackToDeck(selection.index, deckA);
    setStatusText(selection.message);
  }
  emit changed();
}

void KoloQtQuickOperatorState::previousFillerTrack() { selectFillerTrackForDeck(true, false); }

void KoloQtQuickOperatorState::previousFillerTrackForDeck(bool deckA) { selectFillerTrackForDeck(deckA, false); }

void KoloQtQuickOperatorState::nextFillerTrack() { nextFillerTrackForDeck(true); }

void KoloQtQuickOperatorState::nextFillerTrackForDeck(bool deckA) {
  const bool canTransition = settings_.filler.fillerAutoTransitionEnabled &&
                             settings_.filler.fillerDeckMode == QLatin1String("dual") && !music_.transitionInProgress;
  if (canTransition && transitionFillerDecks(deckA)) return;
  selectFillerTrackForDeck(deckA, true);
}

bool KoloQtQuickOperatorState::transitionFillerDecks(bool fromDeckA) {
  FillerSettings& filler = settings_.filler;
  if (!crossfade_ || music_.transitionInProgress || filler.fillerTracks.isEmpty()) return false;
  const FillerTransitionPlan plan = planManualFillerTransition(
      filler.fillerTracks, filler.fillerDeckAConsumedTracks, filler.fillerDeckBConsumedTracks, fromDeckA,
      {music_.fillerDeckAStatus, music_.fillerDeckBStatus, filler.fillerDeckAIndex, music_.fillerDeckBIndex},
      filler.fillerAutoTransitionSeconds);
  if (!plan.planned) return false;
  if (!fillerSessionGateOpen(true)) return true;
  const bool removing = filler.fillerTrackBehavior == QLatin1String("delete");
  if (removing) consumeFillerDeckTrack(fromDeckA, fillerDeckIndexRef(fromDeckA));
  applyFillerTransition(plan);
  if (removing) saveFillerPlaylistNow();
  startFillerCrossfade(fromDeckA, plan);
  return true;
}

void KoloQtQuickOperatorState::setFillerAudioRouteVolume(bool deckA, double volume) {
  if (KoloQtQuickAudioProcessor* processor = deckA ? deckAAudio_ : deckBAudio_) processor->setVolume(volume);
}

void KoloQtQuickOperatorState::fadeOutFillerForKaraoke() {
  stopFillerTransition();
  const FillerKaraokeFadeOut fade = fillerFadeOutForKaraoke(music_.fillerDeckAStatus, music_.fillerDeckBStatus);
  music_.fillerDeckAStatus = fade.statusA;
  music_.fillerDeckBStatus = fade.statusB;
  refreshPlaybackControls();
  emit changed();
}

void KoloQtQuickOperatorState::startFillerBetweenSingers() {
  FillerSettings& filler = settings_.filler;
  const FillerBetweenSingersPlan plan = planFillerBetweenSingers(filler.fillerTracks, filler.fillerDeckBConsumedTracks,
                                                                 filler.fillerMode, filler.fillerDeckAIndex);
  if (!plan.planned || !fillerSessionGateOpen(false)) return;
  stopFillerTransition();
  filler.fillerDeckAIndex = plan.deckAIndex;
  music_.fillerDeckBIndex = plan.deckBIndex;
  setFillerDeckProgress(false, plan.deckBPositionMilliseconds, plan.deckBDurationMilliseconds);
  filler.fillerCrossfader = plan.crossfader;
  music_.fillerDeckAStatus = plan.deckAStatus;
  music_.fillerDeckBStatus = plan.deckBStatus;
  if (plan.reloadDeckA) activateFillerMediaBufferForDeck(true, false);
  if (plan.reloadDeckB) activateFillerMediaBufferForDeck(false, false);
  if (plan.refreshPreloads) scheduleFillerMediaPreloads();
  finishFillerCommand(fillerBetweenSingersText(fillerDeckATitle()));
  if (plan.startDeckAFadeIn) startFillerFadeIn(true);
}

// Property writes.

void KoloQtQuickOperatorState::setFillerVolume(double volume) {
  const FillerNumberChangeWithMessage change = setFillerVolumeState(settings_.filler.fillerVolume, volume);
  if (!change.changed) return;
  settings_.filler.fillerVolume = change.value;
  setStatusText(change.message);
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setFillerCrossfader(double position) {
  stopFillerTransition();
  const FillerNumberChangeWithMessage change = setFillerCrossfaderState(settings_.filler.fillerCrossfader, position);
  if (!change.changed) return refreshPlaybackControls();
  settings_.filler.fillerCrossfader = change.value;
  setStatusText(change.message);
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::writeFillerNumber(double FillerSettings::*member, const FillerNumberChange& change) {
  if (!change.changed) return;
  settings_.filler.*member = change.value;
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setFillerDeckAGain(double gain) {
  writeFillerNumber(&FillerSettings::fillerDeckAGain, setFillerGainState(settings_.filler.fillerDeckAGain, gain));
}

void KoloQtQuickOperatorState::setFillerDeckBGain(double gain) {
  writeFillerNumber(&FillerSettings::fillerDeckBGain, setFillerGainState(settings_.filler.fillerDeckBGain, gain));
}

void KoloQtQuickOperatorState::setFillerFadeInSeconds(double seconds) {
  writeFillerNumber(&FillerSettings::fillerFadeInSeconds,
                    setFillerSecondsState(settings_.filler.fillerFadeInSeconds, seconds));
}

void KoloQtQuickOperatorState::setFillerFadeOutSeconds(double seconds) {
  writeFillerNumber(&FillerSettings::fillerFadeOutSeconds,
                    setFillerSecondsState(settings_.filler.fillerFadeOutSeconds, seconds));
}

void KoloQtQuickOperatorState::setFillerAutoTransitionSeconds(double seconds) {
  writeFillerNumber(&FillerSettings::fillerAutoTransitionSeconds,
                    setFillerSecondsState(settings_.filler.fillerAutoTransitionSeconds, seconds));
}

void KoloQtQuickOperatorState::writeFillerFlag(bool FillerSettings::*member, bool value) {
  const FillerFlagChange change = setFillerFlagState(settings_.filler.*member, value);
  if (!change.changed) return;
  settings_.filler.*member = change.value;
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setFillerAutoTransitionEnabled(bool enabled) {
  writeFillerFlag(&FillerSettings::fillerAutoTransitionEnabled, enabled);
}

void KoloQtQuickOperatorState::setFillerDeckAAutoFadeEnabled(bool enabled) {
  writeFillerFlag(&FillerSettings::fillerDeckAAutoFadeEnabled, enabled);
}

void KoloQtQuickOperatorState::setFillerDeckBAutoFadeEnabled(bool enabled) {
  writeFillerFlag(&FillerSettings::fillerDeckBAutoFadeEnabled, enabled);
}

void KoloQtQuickOperatorState::toggleFillerDeckAutoFade(bool deckA) {
  if (deckA)
    setFillerDeckAAutoFadeEnabled(!settings_.filler.fillerDeckAAutoFadeEnabled);
  else
    setFillerDeckBAutoFadeEnabled(!settings_.filler.fillerDeckBAutoFadeEnabled);
}

void KoloQtQuickOperatorState::setFillerCrossfaderCurve(const QString& curve) {
  const FillerChoiceChange change = setFillerCrossfadeCurveState(settings_.filler.fillerCrossfaderCurve, curve);
  if (!change.changed) return;
  settings_.filler.fillerCrossfaderCurve = change.value;
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setFillerTrackBehavior(const QString& behavior) {
  const FillerChoiceChange change = setFillerTrackBehaviorState(settings_.filler.fillerTrackBehavior, behavior);
  if (!change.changed) return;
  settings_.filler.fillerTrackBehavior = change.value;
  scheduleSettingsSave();
  emit changed();
}

void KoloQtQuickOperatorState::setFillerMode(const QString& mode) {
  const FillerModeChange change = setFillerModeState(mode, settings_.filler.fillerMode);
  if (!change.changed) return;
  settings_.filler.fillerMode = change.value;
  if (change.modeIsOff) stopFillerDecks();
  setStatusText(change.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setFillerShuffle(bool shuffle) {
  FillerSettings& filler = settings_.filler;
  const FillerShuffleChange change = setFillerShuffleState(filler.fillerTracks, filler.fillerDeckBConsumedTracks,
                                                           filler.fillerShuffle, shuffle, filler.fillerDeckAIndex,
                                                           music_.fillerDeckBStatus);
  if (!change.changed) return;
  filler.fillerShuffle = change.value;
  if (change.requeueDeckB) {
    music_.fillerDeckBIndex = change.deckBIndex;
    setFillerDeckProgress(false, change.deckBPositionMilliseconds, change.deckBDurationMilliseconds);
  }
  setStatusText(change.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setFillerDeckMode(const QString& mode) {
  const FillerDeckModeChange change =
      setFillerDeckModeState(mode, settings_.filler.fillerDeckMode, music_.fillerDeckAStatus);
  if (!change.changed) return;
  settings_.filler.fillerDeckMode = change.deckMode;
  if (change.deckMode == QLatin1String("single")) {
    stopFillerTransition();
    music_.fillerDeckBStatus = change.deckBStatus;
    setFillerDeckProgress(false, change.deckBPositionMilliseconds, change.deckBDurationMilliseconds);
    if (change.reloadDeckB) activateFillerMediaBufferForDeck(false, change.restartDeckB);
    if (change.setCrossfader) settings_.filler.fillerCrossfader = change.crossfader;
    if (change.progressChanged) emit fillerProgressChanged();
    refreshPlaybackControls();
  }
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setShowFillerDeckEqualizer(bool show) {
  const FillerFlagChange change = setFillerDeckEqualizerVisibleState(settings_.filler.showFillerDeckEqualizer, show);
  if (!change.changed) return;
  settings_.filler.showFillerDeckEqualizer = change.value;
  setStatusText(change.message);
  if (change.saveNow) persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setFillerDeckAEqualizerVisible(bool visible) {
  writeFillerVisibility(&FillerSettings::fillerDeckAEqualizerVisible, visible);
}

void KoloQtQuickOperatorState::setFillerDeckBEqualizerVisible(bool visible) {
  writeFillerVisibility(&FillerSettings::fillerDeckBEqualizerVisible, visible);
}

void KoloQtQuickOperatorState::writeFillerVisibility(bool FillerSettings::*member, bool visible) {
  const FillerFlagChange change = setFillerFlagState(settings_.filler.*member, visible);
  if (!change.changed) return;
  settings_.filler.*member = change.value;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::cycleFillerDeckView() {
  FillerSettings& filler = settings_.filler;
  const FillerDeckViewChange change = cycleFillerDeckViewState(
      filler.showFillerDeckEqualizer, filler.fillerDeckAEqualizerVisible, filler.fillerDeckBEqualizerVisible);
  filler.fillerDeckMode = change.deckMode;
  filler.showFillerDeckEqualizer = change.showDeckEqualizer;
  filler.fillerDeckAEqualizerVisible = change.deckAEqualizerVisible;
  filler.fillerDeckBEqualizerVisible = change.deckBEqualizerVisible;
  setStatusText(change.message);
  if (change.saveNow) persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::showFillerDialog() { setFillerDialogShown(true); }

void KoloQtQuickOperatorState::hideFillerDialog() { setFillerDialogShown(false); }

void KoloQtQuickOperatorState::setFillerDialogShown(bool visible) {
  const FillerDialogChange change = setFillerDialogVisible(visible);
  fillerRuntime_.dialogVisible = change.value;
  setStatusText(change.message);
  emit changed();
}

// Stand-in until event sessions land: the operator's confirmation opens the gate.
void KoloQtQuickOperatorState::confirmSessionReady() {
  if (fillerRuntime_.sessionReadyConfirmed) return;
  fillerRuntime_.sessionReadyConfirmed = true;
  emit changed();
}

}  // namespace kolo::qtquick
