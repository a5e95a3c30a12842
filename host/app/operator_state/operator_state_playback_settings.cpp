// Tempo, key, start-up volume, safety, singer fades and the main window's
// column fractions; and the karaoke volume in effect.
#include "operator_state/operator_state.h"

#include "audio/audio_processor.h"
#include "transport/karaoke_volume.h"
#include "transport/playback_adjustments.h"

#include "settings/settings_values.h"

namespace kolo::qtquick {

int KoloQtQuickOperatorState::lyricsSyncLimit() const { return kolo_lyrics_sync_limit_ms(); }

int KoloQtQuickOperatorState::lyricsSyncStep() const { return kolo::transport::kLyricsSyncStepMilliseconds; }

double KoloQtQuickOperatorState::effectiveMusicVolume() const {
  const PlaybackSettings& p = settings_.playback;
  kolo::transport::KaraokeVolumeInputs in;
  in.appVolume = p.appVolume;
  in.musicVolume = p.musicVolume;
  in.playbackStatus = playbackStatus();
  in.crossfadeEnabled = p.crossfadeEnabled;
  in.deckAStatus = music_.fillerDeckAStatus;
  in.deckBStatus = music_.fillerDeckBStatus;
  in.introFadeSeconds = p.introFadeSeconds;
  in.outroFadeSeconds = p.outroFadeSeconds;
  in.position = playback_.positionMilliseconds;
  in.duration = loaded_.durationMilliseconds;
  in.elapsed = playback_.performanceStartedAt < 0 ? -1 : transportNow() - playback_.performanceStartedAt;
  return kolo::transport::effectiveMusicVolumeFor(in);
}

void KoloQtQuickOperatorState::setPlaybackTempo(double tempo) {
  const auto plan = kolo::transport::playbackTempoPlan(settings_.playback.playbackTempo, tempo);
  if (!plan.changed) return;
  settings_.playback.playbackTempo = plan.value;
  if (mainAudio_) mainAudio_->setTempoAndKey(plan.value, settings_.playback.playbackKeySemitones);
  status_.status = plan.text;
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setPlaybackKeySemitones(int semitones) {
  const auto plan = kolo::transport::playbackKeyPlan(settings_.playback.playbackKeySemitones, semitones);
  if (!plan.changed) return;
  settings_.playback.playbackKeySemitones = plan.value;
  if (mainAudio_) mainAudio_->setTempoAndKey(settings_.playback.playbackTempo, plan.value);
  status_.status = plan.text;
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::resetPlaybackAdjustments() {
  settings_.playback.playbackTempo = kolo_default_gain();
  settings_.playback.playbackKeySemitones = 0;
  if (mainAudio_) mainAudio_->setTempoAndKey(settings_.playback.playbackTempo, 0);
  status_.status = QStringLiteral("Playback tempo and key reset");
  scheduleSettingsSave();
  refreshPlaybackControls();
}

// The processor clamps what it plays; nothing is kept here.
void KoloQtQuickOperatorState::setMainAudioRouteVolume(double volume) {
  if (mainAudio_) mainAudio_->setVolume(volume);
}

void KoloQtQuickOperatorState::setMasterVolumeAtStartup(double volume) {
  const auto plan = kolo::transport::startupVolumePlan(settings_.playback.masterVolumeAtStartup, volume);
  if (!plan.changed) return;
  settings_.playback.masterVolumeAtStartup = plan.value;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setSafetyMode(bool on) {
  if (on == settings_.playback.safetyMode) return;
  settings_.playback.safetyMode = on;
  status_.status = kolo::transport::safetyModeText(on);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setCrossfadeEnabled(bool on) {
  if (on == settings_.playback.crossfadeEnabled) return;
  settings_.playback.crossfadeEnabled = on;
  status_.status = kolo::transport::singerFadesStatusText(on);
  persistSettingsNow();
  emit changed();
}

// Saved with the layout settings, not here.
void KoloQtQuickOperatorState::setMainSingerColumnFraction(double fraction) {
  const auto plan = kolo::transport::columnFractionPlan(settings_.layout.mainSingerColumnFraction, fraction);
  if (!plan.changed) return;
  settings_.layout.mainSingerColumnFraction = plan.value;
  emit shellLayoutChanged();
}

void KoloQtQuickOperatorState::setMainQueueColumnFraction(double fraction) {
  const auto plan = kolo::transport::columnFractionPlan(settings_.layout.mainQueueColumnFraction, fraction);
  if (!plan.changed) return;
  settings_.layout.mainQueueColumnFraction = plan.value;
  emit shellLayoutChanged();
}

}  // namespace kolo::qtquick
