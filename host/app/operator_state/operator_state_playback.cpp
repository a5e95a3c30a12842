// The audio routes of playback: output devices, equaliser, vocal effects,
// and the playback controls' announcement.
#include "operator_state/operator_state.h"

#include "audio/audio_output_options.h"
#include "audio/audio_processor.h"
#include "audio/equalizer_profile.h"
#include "audio/vocal_effects.h"
#include "audio_chain/pcm_processor.h"
#include "decoded_audio/decoded_audio_tap.h"
#include "decoded_audio/tap_pacing.h"
#include "settings/settings_values.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::refreshPlaybackControls() {
  if (status_.status != status_.publishedStatus) {
    status_.publishedStatus = status_.status;
    emit statusChanged();
  }
  emit playbackControlsChanged();
  publishEqualizerSnapshot();
}

void KoloQtQuickOperatorState::publishEqualizerSnapshot() {
  const PlaybackSettings& playback = settings_.playback;
  EqualizerSnapshot equalizer{playback.equalizerGains, playback.fillerDeckAEqualizerGains,
                              playback.fillerDeckBEqualizerGains, playback.equalizerBandsLocked,
                              equalizerRoute_.followMusic};
  if (equalizer != equalizerRoute_.published) {
    equalizerRoute_.published = std::move(equalizer);
    emit equalizerChanged();
  }
}

// Audio routes: output device, equaliser and vocal effects.

namespace {

QVariantList gainList(const QList<double>& gains) {
  QVariantList list;
  for (double gain : gains) list.append(gain);
  return list;
}

// A deck plays its stored curve at half strength.
QVariantList deckGainList(const QList<double>& gains) {
  QVariantList list;
  for (double gain : gains) list.append(kolo_settings_clamp_equalizer_gain(gain / 2.0));
  return list;
}

bool anyGainAudible(const QList<double>& gains) {
  return std::any_of(gains.begin(), gains.end(), [](double g) { return std::fabs(g) >= 0.01; });
}

}  // namespace

QObject* KoloQtQuickOperatorState::mainAudioBufferOutput() const {
  return mainAudio_ ? mainAudio_->audioBufferOutput() : nullptr;
}

QObject* KoloQtQuickOperatorState::fillerDeckAAudioBufferOutput() const {
  return deckAAudio_ ? deckAAudio_->audioBufferOutput() : nullptr;
}

QObject* KoloQtQuickOperatorState::fillerDeckBAudioBufferOutput() const {
  return deckBAudio_ ? deckBAudio_->audioBufferOutput() : nullptr;
}

void KoloQtQuickOperatorState::refreshAudioOutputDevices() {
  QList<AudioOutputDescriptor> devices;
  for (const QAudioDevice& device : QMediaDevices::audioOutputs()) devices.append(describeAudioOutput(device));
  const QAudioDevice systemDefault = QMediaDevices::defaultAudioOutput();
  const AudioOutputOptions options = buildAudioOutputOptions(
      settings_.playback.audioOutputDeviceId,
      devices, systemDefault.isNull() ? std::nullopt : std::optional(describeAudioOutput(systemDefault)));
  settings_.playback.audioOutputDeviceId = options.id;
  audioOutput_.options = options.rows;
  audioOutput_.name = options.name;
  for (KoloQtQuickAudioProcessor* processor : {mainAudio_, deckAAudio_, deckBAudio_}) {
    if (processor) processor->setOutputDeviceId(options.id);
  }
  emit changed();
  emit diagnosticsChanged();
}

void KoloQtQuickOperatorState::setAudioOutputDeviceId(const QString& deviceId) {
  const AudioOutputChange change =
      audioOutputChangeMessage(settings_.playback.audioOutputDeviceId, deviceId, audioOutput_.name);
  if (!change.changed) return;
  settings_.playback.audioOutputDeviceId = change.id;
  refreshAudioOutputDevices();
  persistSettingsNow();
  setStatusText(audioOutputChangeMessage(QString(), change.id, audioOutput_.name).message);
  emit changed();
}

QVariantList KoloQtQuickOperatorState::equalizerBandFrequencies() const {
  QVariantList list;
  for (double frequency : equalizerCentreFrequencies) list.append(frequency);
  return list;
}

bool KoloQtQuickOperatorState::mainEqualizerRouteEnabled() const {
  return anyGainAudible(settings_.playback.equalizerGains);
}

void KoloQtQuickOperatorState::applyEqualizerRouting() {
  if (!mainAudio_ || !deckAAudio_ || !deckBAudio_) return;
  mainAudio_->setTempoAndKey(settings_.playback.playbackTempo, settings_.playback.playbackKeySemitones);
  mainAudio_->setEqualizerGains(gainList(settings_.playback.equalizerGains));
  deckAAudio_->setEqualizerGains(deckGainList(settings_.playback.fillerDeckAEqualizerGains));
  deckBAudio_->setEqualizerGains(deckGainList(settings_.playback.fillerDeckBEqualizerGains));
}

void KoloQtQuickOperatorState::setEqualizerBandGain(int index, double gainDb) {
  QList<double>& gains = settings_.playback.equalizerGains;
  if (index < 0 || index >= gains.size()) return;
  const double g = kolo_settings_clamp_equalizer_gain(gainDb);
  if (settings_.playback.equalizerBandsLocked) {
    if (std::all_of(gains.begin(), gains.end(), [g](double v) { return v == g; })) return;
    gains.fill(g);
  } else {
    if (gains[index] == g) return;
    gains[index] = g;
  }
  if (mainAudio_) mainAudio_->setEqualizerGains(gainList(gains));
  markEqualizerProfileDirty();
  scheduleSettingsSave();
  setStatusText(equalizerBandStatus(index, g));
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::resetEqualizer() {
  settings_.playback.equalizerGains.fill(0.0);
  applyEqualizerRouting();
  markEqualizerProfileDirty();
  scheduleSettingsSave();
  setStatusText(QStringLiteral("Equalizer reset to flat"));
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::setEqualizerBandsLocked(bool locked) {
  if (locked == settings_.playback.equalizerBandsLocked) return;
  settings_.playback.equalizerBandsLocked = locked;
  setStatusText(locked ? QStringLiteral("Equalizer bands locked") : QStringLiteral("Equalizer bands unlocked"));
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setEqualizerProfilesPersist(bool persist) {
  if (persist == settings_.playback.equalizerProfilesPersist) return;
  settings_.playback.equalizerProfilesPersist = persist;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setEqualizerResetOnProfileChange(bool reset) {
  if (reset == settings_.playback.equalizerResetOnProfileChange) return;
  settings_.playback.equalizerResetOnProfileChange = reset;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::loadSingerDefaultEqualizer() {
  const std::optional<QList<double>> gains = readEqualizerProfile(defaultSingerEqualizerProfilePath());
  settings_.playback.equalizerGains = gains.value_or(flatEqualizerGains());
  setStatusText(gains ? QStringLiteral("Loaded singer default EQ")
                      : QStringLiteral("No singer default EQ was saved; loaded flat EQ"));
  applyEqualizerRouting();
  markEqualizerProfileDirty();
  scheduleSettingsSave();
  refreshPlaybackControls();
}

void KoloQtQuickOperatorState::saveCurrentEqualizerAsSingerDefault() {
  const bool saved = writeEqualizerProfile(defaultSingerEqualizerProfilePath(), settings_.playback.equalizerGains,
                                           QStringLiteral("singerDefault"));
  setStatusText(saved ? QStringLiteral("Saved current EQ as the singer default")
                      : QStringLiteral("Could not save the singer default EQ"));
  emit changed();
}

void KoloQtQuickOperatorState::resetSingerDefaultEqualizer() {
  const bool saved =
      writeEqualizerProfile(defaultSingerEqualizerProfilePath(), flatEqualizerGains(), QStringLiteral("singerDefault"));
  setStatusText(saved ? QStringLiteral("Singer default EQ reset") : QStringLiteral("Could not reset the singer default EQ"));
  emit changed();
}

void KoloQtQuickOperatorState::writeEffectParameter(double EffectValues::*field, double value, double fallback,
                                                    double low, double high) {
  const double v = std::clamp(std::isfinite(value) ? value : fallback, low, high);
  if (!effectValueChanged(effects_.*field, v)) return;
  effects_.*field = v;
  applyVocalEffects();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::setEchoDelayMilliseconds(double v) {
  writeEffectParameter(&EffectValues::echoDelayMilliseconds, v, 320, 40, 2000);
}
void KoloQtQuickOperatorState::setEchoFeedback(double v) { writeEffectParameter(&EffectValues::echoFeedback, v, 0.22, 0, 0.55); }
void KoloQtQuickOperatorState::setEchoMix(double v) { writeEffectParameter(&EffectValues::echoMix, v, 0, 0, 0.28); }
void KoloQtQuickOperatorState::setReverbRoomSize(double v) {
  writeEffectParameter(&EffectValues::reverbRoomSize, v, 0.5, 0, 0.75);
}
void KoloQtQuickOperatorState::setReverbMix(double v) { writeEffectParameter(&EffectValues::reverbMix, v, 0, 0, 0.22); }
void KoloQtQuickOperatorState::setChorusRateHz(double v) { writeEffectParameter(&EffectValues::chorusRateHz, v, 0.8, 0.05, 3); }
void KoloQtQuickOperatorState::setChorusDepthMilliseconds(double v) {
  writeEffectParameter(&EffectValues::chorusDepthMilliseconds, v, 8, 0, 12);
}
void KoloQtQuickOperatorState::setChorusMix(double v) { writeEffectParameter(&EffectValues::chorusMix, v, 0, 0, 0.2); }

void KoloQtQuickOperatorState::applyVocalEffects() {
  EffectMixInput input;
  input.settings = {effects_.echoMix, effects_.reverbMix, effects_.chorusMix};
  input.patternEffect = effectIndex(vocalEffects_.activePattern);
  input.patternOffsets = vocalEffects_.patternOffsets;
  input.patternStartMs = vocalEffects_.patternStartMs;
  input.cycleMs = vocalEffects_.cycleMs;
  input.beatBpm = vocalEffects_.beatBpm;
  input.beatConfidence = vocalEffects_.beatConfidence;
  input.beatAnchorMs = vocalEffects_.beatAnchorMs;
  const EffectMixes mixes = effectiveEffectMixes(input, monotonicMilliseconds());
  EffectParameters values;
  values.echoMix = mixes.echo;
  values.echoDelayMilliseconds = effects_.echoDelayMilliseconds;
  values.echoFeedback = effects_.echoFeedback;
  values.echoDamping = vocalEffects_.echoDamping;
  values.reverbMix = mixes.reverb;
  values.reverbRoomSize = effects_.reverbRoomSize;
  values.reverbDamping = vocalEffects_.reverbDamping;
  values.chorusMix = mixes.chorus;
  values.chorusRateHz = effects_.chorusRateHz;
  values.chorusDepthMilliseconds = effects_.chorusDepthMilliseconds;
  values.chorusDelayMilliseconds = vocalEffects_.chorusDelayMilliseconds;
  for (KoloQtQuickAudioProcessor* processor : {mainAudio_, deckAAudio_, deckBAudio_}) {
    if (processor) processor->setEffectParameters(values);
  }
}

void KoloQtQuickOperatorState::startEffectsTapOverride() {
  VocalEffectsState& e = vocalEffects_;
  e.tapOverrideActive = true;
  e.taps.clear();
  e.tapBpm = 0;
  e.beatBpm = 0;
  e.beatConfidence = 0.35;
  e.beatSource = QStringLiteral("Tap");
  e.beatAnchorMs = monotonicMilliseconds();
  ++e.beatPulse;
  effectPatternClock_->start();
  emit effectsBeatChanged();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::tapEffectsTempo() {
  VocalEffectsState& e = vocalEffects_;
  if (!e.tapOverrideActive) startEffectsTapOverride();
  const int64_t now = monotonicMilliseconds();
  const TapTempo tempo = registerTempoTap(e.taps, now, e.beatConfidence);
  e.beatSource = QStringLiteral("Tap");
  e.beatConfidence = tempo.confidence;
  e.beatLevel = 1.0;
  e.beatAnchorMs = now;
  ++e.beatPulse;
  if (tempo.valid) {
    // Tap tempo may go past the parameter ranges; the chain clamps what it plays.
    e.tapBpm = e.beatBpm = tempo.bpm;
    effects_.echoDelayMilliseconds = tempo.intervalMs;
    effects_.chorusRateHz = tempo.chorusRateHz;
    effectPatternClock_->start();
    applyVocalEffects();
  }
  emit effectsBeatChanged();
  emit effectsChanged();
}

bool KoloQtQuickOperatorState::resetBeatState() {
  VocalEffectsState& e = vocalEffects_;
  const bool held = e.beatBpm > 0 || e.beatConfidence > 0 || e.beatLevel > 0 || !e.beatSource.isEmpty() ||
                    !e.beatTimes.isEmpty();
  e.beatBpm = 0;
  e.beatConfidence = 0;
  e.beatLevel = 0;
  e.beatSource.clear();
  e.beatTimes.clear();
  e.onset = OnsetState{};
  e.beatAnchorMs = 0;
  e.lastAnalysisMs = 0;
  if (held) emit effectsBeatChanged();
  return held;
}

void KoloQtQuickOperatorState::resetEffectsTapTempo() {
  const bool wasOverride = vocalEffects_.tapOverrideActive;
  vocalEffects_.taps.clear();
  vocalEffects_.tapBpm = 0;
  vocalEffects_.tapOverrideActive = false;
  if (!resetBeatState() && wasOverride) emit effectsBeatChanged();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::resetEffects() {
  effects_ = EffectValues{};
  const VocalEffectsState defaults;
  vocalEffects_.echoDamping = defaults.echoDamping;
  vocalEffects_.reverbDamping = defaults.reverbDamping;
  vocalEffects_.chorusDelayMilliseconds = defaults.chorusDelayMilliseconds;
  resetEffectsTapTempo();
  clearEffectPattern();
}

void KoloQtQuickOperatorState::armEffectPattern(const QString& effect) {
  if (effectIndex(effect) < 0) return;
  vocalEffects_.clearPattern();
  vocalEffects_.armedPattern = effect.toLower();
  effectPatternClock_->start();
  applyVocalEffects();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::tapArmedEffectPattern() {
  VocalEffectsState& e = vocalEffects_;
  if (e.armedPattern.isEmpty()) return;
  const int64_t now = monotonicMilliseconds();
  if (e.patternOffsets.isEmpty()) e.firstTapMs = now;
  e.patternOffsets.append(now - e.firstTapMs);
  e.lastTapMs = now;
  ++e.patternTapPulse;
  applyVocalEffects();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::commitArmedEffectPattern() {
  VocalEffectsState& e = vocalEffects_;
  if (e.armedPattern.isEmpty() || e.patternOffsets.isEmpty()) return;
  e.activePattern = e.armedPattern;
  e.armedPattern.clear();
  // The tapped rhythm, then three seconds without taps.
  e.cycleMs = std::max<int64_t>(e.patternOffsets.last() + 3000, 500);
  e.patternStartMs = monotonicMilliseconds();
  effectPatternClock_->start();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::finishArmedEffectPattern() {
  if (vocalEffects_.armedPattern.isEmpty()) return;
  if (vocalEffects_.patternOffsets.isEmpty()) {
    clearEffectPattern();
    return;
  }
  commitArmedEffectPattern();
  applyVocalEffects();
}

void KoloQtQuickOperatorState::clearEffectPattern() {
  vocalEffects_.clearPattern();
  effectPatternClock_->stop();
  applyVocalEffects();
  emit effectsChanged();
}

void KoloQtQuickOperatorState::tickEffectPattern() {
  const VocalEffectsState& e = vocalEffects_;
  const int64_t now = monotonicMilliseconds();
  const bool commit = !e.armedPattern.isEmpty() && e.lastTapMs != 0 && now - e.lastTapMs >= 3000;
  const bool refresh = !e.activePattern.isEmpty() || (e.beatBpm > 0 && e.beatConfidence >= 0.25 && e.beatAnchorMs > 0);
  const bool stop = e.armedPattern.isEmpty() && !refresh;
  if (commit) commitArmedEffectPattern();
  if (refresh) {
    applyVocalEffects();
    return;
  }
  if (stop) effectPatternClock_->stop();
}

void KoloQtQuickOperatorState::updateEffectsBeat(const QList<double>& levels, const QString& label) {
  VocalEffectsState& e = vocalEffects_;
  const int64_t now = monotonicMilliseconds();
  if (e.lastAnalysisMs != 0 && now - e.lastAnalysisMs < 45) return;
  e.lastAnalysisMs = now;
  KoloQtQuickAudioProcessor* deck = label == QLatin1String("Deck A") ? deckAAudio_ : deckBAudio_;
  const double energy = beatEnergy(levels, deck ? deck->peakAmplitude() : 0.0, e.beatLevel);
  if (e.tapOverrideActive) {
    e.beatSource = QStringLiteral("Tap");
    if (e.beatLevel > 0) emit effectsBeatChanged();
    return;
  }
  if (!detectBeatOnset(e.onset, energy, now, e.beatAnchorMs)) {
    if (e.beatAnchorMs > 0 && now - e.beatAnchorMs > 3000 && e.beatConfidence > 0) {
      e.beatConfidence = std::max(e.beatConfidence - 0.04, 0.0);
      if (e.beatConfidence > 0.05) {
        emit effectsBeatChanged();
      } else {
        resetBeatState();
      }
    } else if (e.beatLevel > 0) {
      e.beatSource = label;
      emit effectsBeatChanged();
    }
    return;
  }
  e.beatAnchorMs = now;
  e.beatTimes.append(now);
  while (e.beatTimes.size() > 10) e.beatTimes.removeFirst();
  ++e.beatPulse;
  if (e.beatTimes.size() < 3) {
    e.beatSource = label;
    e.beatConfidence = std::max(e.beatConfidence, 0.15);
    emit effectsBeatChanged();
    return;
  }
  QList<double> candidates;
  for (int i = 1; i < e.beatTimes.size(); ++i) {
    if (const auto bpm = beatBpmFromInterval(static_cast<double>(e.beatTimes[i] - e.beatTimes[i - 1]))) {
      candidates.append(*bpm);
    }
  }
  if (const auto tempo = estimateBeatTempo(candidates, e.beatBpm)) {
    e.beatBpm = tempo->bpm;
    e.beatConfidence = tempo->confidence;
    e.beatSource = label;
    effectPatternClock_->start();
  }
  emit effectsBeatChanged();
}

}  // namespace kolo::qtquick
