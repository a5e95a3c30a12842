// Seeking, jogging, the start offset and the player's progress reports.
#include "operator_state/operator_state.h"

#include "cdg/cdg_playback.h"
#include "transport/seek_plans.h"

#include <QTimer>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::seekPlayback(double positionMilliseconds) {
  deferredSeekTimer_->stop();
  // Screens rendered for the old position are discarded.
  if (cdgPlayback_) cdgPlayback_->invalidate();
  cdg_.lastRequestedSlot = -1;
  const kolo::transport::SeekPlan plan = kolo::transport::seekPlan(
      !playback_.currentPath.isEmpty(), positionMilliseconds, loaded_.durationMilliseconds);
  if (plan.ok) {
    const double position = kolo::transport::clampToPlaybackWindow(playback_.playWindow, plan.target);
    playback_.positionMilliseconds = position;
    requestCdgFrame(position);
    status_.status = plan.text;
    emit seekRequested(position);
    playback_.lastProgressAt = transportNow();
    emit playbackProgressChanged();
  } else {
    status_.status = plan.text;
  }
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::requestPlaybackSeek(double positionMilliseconds, bool finalPosition) {
  const kolo::transport::DeferredSeekPlan plan =
      kolo::transport::deferredSeekPlan(positionMilliseconds, finalPosition, deferredSeekTimer_->isActive());
  if (!plan.ok) return;
  playback_.pendingSeekMilliseconds = plan.target;
  if (plan.stopTimer) deferredSeekTimer_->stop();
  if (plan.seekNow) seekPlayback(playback_.pendingSeekMilliseconds);
  if (plan.startTimer) deferredSeekTimer_->start();
}

void KoloQtQuickOperatorState::jogPlayback(double seconds) {
  const kolo::transport::JogPlan plan = kolo::transport::jogPlan(seconds, playback_.positionMilliseconds);
  seekPlayback(plan.target);
  if (playback_.currentPath.isEmpty()) return;
  status_.status = plan.text;
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::updatePlaybackProgress(double positionMilliseconds, double durationMilliseconds) {
  const bool playing = playbackStatus() == QLatin1String("playing");
  if (playing && playback_.playWindow.hasEnd() && positionMilliseconds >= playback_.playWindow.endMilliseconds) {
    finishCurrentPlayback();
    return;
  }
  kolo::transport::ProgressInputs in;
  in.reportedPosition = positionMilliseconds;
  in.reportedDuration = durationMilliseconds;
  in.position = playback_.positionMilliseconds;
  in.duration = loaded_.durationMilliseconds;
  in.progress = loaded_.audienceProgress;
  in.recoveryPosition = playback_.recoveryPositionMilliseconds;
  in.playing = playing;
  in.crossfadeEnabled = settings_.playback.crossfadeEnabled;
  in.deckFadingOut = music_.fillerDeckAStatus == QLatin1String("fadingOut") ||
                     music_.fillerDeckBStatus == QLatin1String("fadingOut");
  in.lastPublishedAt = playback_.lastProgressAt;
  in.now = transportNow();
  const kolo::transport::ProgressPlan plan = kolo::transport::progressPlan(in);
  playback_.positionMilliseconds = plan.position;
  loaded_.durationMilliseconds = plan.duration;
  loaded_.audienceProgress = plan.progress;
  if (plan.markRecovery) {
    playback_.recoveryPositionMilliseconds = plan.recoveryPosition;
    scheduleRecoveryAutosave();
  }
  if (!plan.publish) return;
  playback_.lastProgressAt = plan.publishedAt;
  emit playbackProgressChanged();
  if (plan.refreshControls) refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setKaraokeSkipSeconds(int seconds) {
  const kolo::transport::IntChange plan = kolo::transport::karaokeSkipPlan(settings_.playback.karaokeSkipSeconds, seconds);
  if (!plan.changed) return;
  settings_.playback.karaokeSkipSeconds = plan.value;
  status_.status = plan.text;
  scheduleSettingsSave();
  refreshPlaybackControls();
}

}  // namespace kolo::qtquick
