// Playback operations the frame wires. Stand-ins until playback lands.
#include "operator_state/operator_state.h"

#include <QTimer>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::seekPlayback(double milliseconds) { playback_.positionMilliseconds = milliseconds; }

void KoloQtQuickOperatorState::updatePresentationTime(double sourceMilliseconds) {
  lyricProjection_.setSourceTime(sourceMilliseconds);
}

void KoloQtQuickOperatorState::acceptCdgFrame(KoloCdgPlayback::Frame) {
  if (shuttingDown_.load()) return;
  emit cdgFrameChanged();
}

void KoloQtQuickOperatorState::reportPlaybackError(const QString& message) { setStatusText(message); }

void KoloQtQuickOperatorState::refreshAudioOutputDevices() {}

void KoloQtQuickOperatorState::applyEqualizerRouting() {}

void KoloQtQuickOperatorState::applyVocalEffects() {}

void KoloQtQuickOperatorState::tickEffectPattern() { effectPatternClock_->stop(); }

void KoloQtQuickOperatorState::updateEffectsBeat(const QList<double>&, const QString&) {}

void KoloQtQuickOperatorState::refreshPlaybackControls() { emit playbackControlsChanged(); }

}  // namespace kolo::qtquick
