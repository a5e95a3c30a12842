// Playback of the current file, the live spectrum, the guard settings and
// the read-only descriptions of the file.
#include "decoded_audio/decoded_audio_tap.h"
#include "document/audio_document.h"
#include "document/document_settings.h"
#include "file_manager/file_manager.h"
#include "worker/field_keys.h"

#include <QAudioBuffer>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <cmath>

namespace {

sonmill::SampleFormat sampleFormatOf(QAudioFormat::SampleFormat format) {
  switch (format) {
    case QAudioFormat::UInt8:
      return sonmill::SampleFormat::UInt8;
    case QAudioFormat::Int16:
      return sonmill::SampleFormat::Int16;
    case QAudioFormat::Int32:
      return sonmill::SampleFormat::Int32;
    case QAudioFormat::Float:
      return sonmill::SampleFormat::Float;
    default:
      return sonmill::SampleFormat::Unknown;
  }
}

}  // namespace

// ---- transport -------------------------------------------------------------

void AudioDocument::attachAudioOutputIfPresent() {
  // Playing through an output with no device at all crashes the backend, so
  // the player gets its output only once a device exists.
  if (!player_->audioOutput() && !QMediaDevices::audioOutputs().isEmpty()) player_->setAudioOutput(audioOutput_);
}

void AudioDocument::onAudioOutputsChanged() {
  const bool wasPlaying = playing();
  if (wasPlaying) {
    player_->pause();
    setStatus(QStringLiteral("Playback paused because the audio output changed."), {});
  }
  attachAudioOutputIfPresent();
}

void AudioDocument::togglePlayback() {
  if (busy() || !loaded()) return;
  if (playing()) {
    player_->pause();
    return;
  }
  playbackError_.clear();
  if (!player_->audioOutput()) {
    attachAudioOutputIfPresent();
    if (!player_->audioOutput()) {
      playbackError_ = QStringLiteral("No audio output device is available.");
      emit transportChanged();
      return;
    }
  }
  emit transportChanged();
  player_->play();
}

void AudioDocument::stopPlayback() { player_->stop(); }

void AudioDocument::seek(qint64 position) {
  if (!loaded() || busy() || !player_->isSeekable() || player_->duration() <= 0) return;
  resetSpectrum();
  player_->setPosition(std::clamp<qint64>(position, 0, player_->duration()));
}

double AudioDocument::volume() const { return audioOutput_->volume(); }

void AudioDocument::setVolume(double volume) {
  if (!std::isfinite(volume)) return;
  audioOutput_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
  emit volumeChanged();
}

bool AudioDocument::paused() const { return player_->playbackState() == QMediaPlayer::PausedState; }
bool AudioDocument::playing() const { return player_->playbackState() == QMediaPlayer::PlayingState; }
bool AudioDocument::seekable() const { return player_->isSeekable(); }
bool AudioDocument::playbackLoading() const {
  return player_->mediaStatus() == QMediaPlayer::LoadingMedia || player_->mediaStatus() == QMediaPlayer::BufferingMedia;
}
qint64 AudioDocument::position() const { return player_->position(); }
qint64 AudioDocument::duration() const { return player_->duration(); }

void AudioDocument::releasePlayer() {
  player_->stop();
  player_->setSource(QUrl());
}

void AudioDocument::pointPlayerAtCurrentFile() {
  processedPreview_ = false;
  playbackError_.clear();
  resetSpectrum();
  if (loaded()) player_->setSource(QUrl::fromLocalFile(filePath_));
  emit transportChanged();
}

void AudioDocument::loadPlaybackSource(const QString& path) {
  releasePlayer();
  resetSpectrum();
  playbackError_.clear();
  processedPreview_ = !path.isEmpty();
  if (loaded()) player_->setSource(QUrl::fromLocalFile(processedPreview_ ? path : filePath_));
  emit transportChanged();
}

void AudioDocument::revealFile() {
  if (loaded()) kolo::qtquick::showInFileManager({filePath_});
}

// ---- spectrum --------------------------------------------------------------

void AudioDocument::setVisualizerVisible(bool visible) {
  visualizerVisible_ = visible;
  updateSpectrumTimer();
}

void AudioDocument::updateSpectrumTimer() {
  if (playing() && visualizerVisible_ && settings_.value("showSpectrum").toBool() &&
      !settings_.value("reducedMotion").toBool()) {
    if (!spectrumTimer_.isActive()) spectrumTimer_.start();
    return;
  }
  spectrumTimer_.stop();
  resetSpectrum();
}

void AudioDocument::resetSpectrum() {
  disconnect(tapConnection_);
  const quint64 generation = ++spectrumGeneration_;
  tapConnection_ = connect(bufferOutput_, &kolo::qtquick::KoloDecodedAudioTap::audioBufferReceived, this,
                           [this, generation](const QAudioBuffer& buffer) { onTapBuffer(buffer, generation); });
  spectrumAnalyzer_.reset();
  spectrumAvailable_ = false;
  spectrumPending_ = false;
  bands_.clear();
  emit spectrumChanged();
}

void AudioDocument::onTapBuffer(const QAudioBuffer& buffer, quint64 generation) {
  if (generation != spectrumGeneration_ || !spectrumTimer_.isActive() || !playing()) return;
  const QAudioFormat format = buffer.format();
  const sonmill::PcmView pcm{buffer.isValid() ? sampleFormatOf(format.sampleFormat()) : sonmill::SampleFormat::Unknown,
                             format.channelCount(), format.sampleRate(),
                             static_cast<std::size_t>(std::max<qsizetype>(buffer.frameCount(), 0)),
                             buffer.constData<char>()};
  spectrumPending_ = spectrumAnalyzer_.feed(pcm) || spectrumPending_;
}

void AudioDocument::publishSpectrum() {
  if (!spectrumPending_) return;
  spectrumPending_ = false;
  bands_.clear();
  for (const double level : spectrumAnalyzer_.levels()) bands_.append(level);
  spectrumAvailable_ = true;
  emit spectrumChanged();
}

// ---- settings --------------------------------------------------------------

QVariantMap AudioDocument::defaultSettings() { return sonmill::defaultDocumentSettings(); }

void AudioDocument::setSetting(const QString& key, const QVariant& value) {
  if (busy()) return;
  const auto normal = sonmill::normalizeDocumentSetting(key, value);
  if (!normal || *normal == settings_.value(key)) return;
  settings_.insert(key, *normal);
  if (useSettings_) sonmill::writeDocumentSetting(key, *normal);
  if (key == "defaultVolume") {
    audioOutput_->setVolume(static_cast<float>(std::clamp(normal->toInt() / 100.0, 0.0, 1.0)));
    emit volumeChanged();
  }
  updateSpectrumTimer();
  emit settingsChanged();
}

void AudioDocument::restoreSettings() {
  const QVariantMap defaults = defaultSettings();
  for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) setSetting(it.key(), it.value());
}

// ---- descriptions ----------------------------------------------------------

sonmill::TagFacts AudioDocument::tagFacts() const {
  return {loaded(),
          tagKind_,
          id3v2Version_,
          originalMetadata_,
          compatibilityStaged(),
          compatibilityPlan_,
          drafts_.contains(sonmill::kId3v1Key),
          legacyConversionRequired()};
}

QString AudioDocument::fileName() const { return loaded() ? QFileInfo(filePath_).fileName() : QString(); }
QString AudioDocument::fileExtension() const { return loaded() ? QFileInfo(filePath_).suffix().toLower() : QString(); }
QString AudioDocument::formatLabel() const { return sonmill::formatLabelText(containerFormat_); }
QString AudioDocument::tagVersionLabel() const { return loaded() ? sonmill::tagVersionLabelText(tagFacts()) : QString(); }
QString AudioDocument::tagDescription() const { return loaded() ? sonmill::tagDescriptionText(tagFacts()) : QString(); }
QString AudioDocument::sizeDescription() const { return loaded() ? sonmill::sizeDescriptionText(fileSize_) : QString(); }

QVariantMap AudioDocument::metadataDetails() const {
  if (drafts_.contains(sonmill::kId3Key)) return compatibilityReport_.value("target").toMap();
  return originalMetadata_;
}

bool AudioDocument::legacyConversionRequired() const { return originalMetadata_.value("requiresConversion").toBool(); }
bool AudioDocument::compatibilityStaged() const { return drafts_.contains(sonmill::kId3Key); }
bool AudioDocument::chapterRepairStaged() const { return drafts_.contains(sonmill::kChapterRepairKey); }

bool AudioDocument::conversionLocksMetadata() const {
  return originalMetadata_.value("sourceReadOnly").toBool() || legacyConversionRequired() ||
         drafts_.contains(sonmill::kId3Key) || drafts_.contains(sonmill::kId3v1Key) || drafts_.contains(sonmill::kDffKey);
}

bool AudioDocument::metadataFrozen() const { return conversionLocksMetadata() || chapterRepairStaged(); }

bool AudioDocument::metadataSaveAllowed() const {
  if (!loaded()) return false;
  if (legacyConversionRequired() && !drafts_.contains(sonmill::kId3Key)) return false;
  if (containerFormat_ == "Dff" && dirty() && !drafts_.contains(sonmill::kDffKey)) return false;
  return true;
}
