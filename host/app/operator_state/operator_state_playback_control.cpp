// The main playback button: start or stop through the start/stop protection.
#include "operator_state/operator_state.h"

#include "transport/primary_control.h"

#include <QTimer>

namespace kolo::qtquick {

namespace {

struct ButtonState {
  bool active = false;
  QString label;
};

ButtonState buttonState(const KoloQtQuickOperatorState& state, const QVariantMap& queuedPreview) {
  const bool active = kolo::transport::transportActive(state.playbackStatus());
  const QString label =
      active ? kolo::transport::performanceLabel(state.currentSinger(), state.currentTitle())
             : kolo::transport::performanceLabel(queuedPreview.value(QStringLiteral("singer")).toString(),
                                                 queuedPreview.value(QStringLiteral("title")).toString());
  return {active, label};
}

}  // namespace

QString KoloQtQuickOperatorState::primaryPlaybackButtonTitle() const {
  const ButtonState button = buttonState(*this, rows_.queuedPreview);
  const bool armedForState = playback_.primaryActionArmed && playback_.primaryActionIsStop == button.active;
  return kolo::transport::primaryPlaybackButtonTitle(button.active, armedForState, button.label);
}

QString KoloQtQuickOperatorState::primaryPlaybackConfirmationText() const {
  const ButtonState button = buttonState(*this, rows_.queuedPreview);
  return kolo::transport::primaryPlaybackConfirmationText(button.active, button.label);
}

void KoloQtQuickOperatorState::activatePrimaryPlaybackControl() {
  kolo::transport::PrimaryControlInputs in;
  in.active = kolo::transport::transportActive(playbackStatus());
  in.safetyMode = settings_.playback.safetyMode;
  in.protection = settings_.playback.startStopProtection;
  in.armed = playback_.primaryActionArmed;
  in.armedIsStop = playback_.primaryActionIsStop;
  in.windowRunning = playbackSafetyTimer_->isActive();
  const kolo::transport::PrimaryControlDecision decision = kolo::transport::primaryControlDecision(in);
  if (decision.confirm) {
    playback_.primaryActionIsStop = decision.active;
    status_.status = decision.text;
    emit primaryPlaybackConfirmationRequested(decision.actionName);
    emit changed();
    return;
  }
  if (decision.arm) {
    playback_.primaryActionArmed = true;
    playback_.primaryActionIsStop = decision.active;
    playbackSafetyTimer_->start();
    status_.status = decision.text;
    emit changed();
    refreshPlaybackControls();
    return;
  }
  playback_.primaryActionArmed = false;
  playbackSafetyTimer_->stop();
  if (decision.stop) stopPlayback();
  else if (decision.start) playPause();
}

// The action decided at the press runs, even if the state moved since.
void KoloQtQuickOperatorState::confirmPrimaryPlaybackAction() {
  playback_.primaryActionArmed = false;
  playbackSafetyTimer_->stop();
  if (playback_.primaryActionIsStop) stopPlayback();
  else playPause();
}

void KoloQtQuickOperatorState::cancelPrimaryPlaybackAction() {
  playback_.primaryActionArmed = false;
  playbackSafetyTimer_->stop();
  status_.status = QStringLiteral("Playback action cancelled");
  emit changed();
}

void KoloQtQuickOperatorState::setStartStopProtection(const QString& value) {
  const QString protection = kolo::transport::normalizeStartStopProtection(value);
  if (protection == settings_.playback.startStopProtection) return;
  settings_.playback.startStopProtection = protection;
  playback_.primaryActionArmed = false;
  playbackSafetyTimer_->stop();
  status_.status = QStringLiteral("Playback action cancelled");
  emit changed();
  status_.status = QStringLiteral("Start/stop protection set to %1").arg(protection);
  persistSettingsNow();
  emit changed();
}

}  // namespace kolo::qtquick
