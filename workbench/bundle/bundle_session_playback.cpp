// Playback of the rendered mix and the CD+G frame at the playhead.
#include "bundle/bundle_session.h"

#include "bundle/cdg_frame_provider.h"
#include "cdg_render/cdg_renderer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <cmath>

using namespace sonmill;

bool BundleSession::playing() const { return player_->playbackState() == QMediaPlayer::PlayingState; }

bool BundleSession::previewReady() const { return !player_->source().isEmpty(); }

double BundleSession::volume() const { return output_->volume(); }

void BundleSession::setVolume(double volume) {
  if (!std::isfinite(volume)) return;
  output_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
  emit positionChanged();
}

void BundleSession::clearPreview() {
  markMetricsStale();
  playPending_ = stopAtSelectionEnd_ = false;
  player_->stop();
  player_->setSource(QUrl());
  previewFolder_.reset();
}

void BundleSession::publishFrame(const QImage& frame) {
  if (frames_) frames_->setFrame(frame);
  ++frameSerial_;
}

void BundleSession::refreshCdgFrame() {
  const std::shared_ptr<kolo::core::CdgRenderer> renderer = bundle_.cdgRenderer;
  if (!renderer) return;
  renderer->renderTo(static_cast<double>(sourcePosition()) / 1000.0);
  const auto revision = static_cast<qint64>(renderer->frameSerial());
  if (revision == lastRendererRevision_) return;
  lastRendererRevision_ = revision;
  using Renderer = kolo::core::CdgRenderer;
  const QImage view(renderer->pixels().data(), Renderer::kWidth, Renderer::kHeight, Renderer::kWidth * 4,
                    QImage::Format_RGBA8888);
  publishFrame(view.copy());
  emit cdgChanged();
}

void BundleSession::scrubOutput(qlonglong position) {
  if (!loadedAndIdle()) return;
  playhead_ = std::clamp<qint64>(position, 0, outputDuration());
  stopAtSelectionEnd_ = false;
  if (previewReady()) player_->setPosition(playhead_);
  refreshCdgFrame();
  emit positionChanged();
}

void BundleSession::stop() {
  player_->stop();
  playhead_ = 0;
  playPending_ = stopAtSelectionEnd_ = false;
  refreshCdgFrame();
  emit positionChanged();
}

void BundleSession::playFrom(qint64 position) {
  player_->setPosition(position);
  player_->play();
}

void BundleSession::togglePlayback() {
  if (!loadedAndIdle()) return;
  if (playing()) {
    player_->pause();
  } else if (previewReady()) {
    playFrom(playhead_);
  } else {
    preview();
    playPending_ = busy();
  }
}

void BundleSession::previewSelection() {
  if (!loadedAndIdle() || selectionStart_ >= selectionEnd_) return;
  const qint64 end = selectionEnd_;
  scrubOutput(selectionStart_);
  const bool rendered = previewReady();
  if (!rendered) preview();
  stopAt_ = end;
  playPending_ = stopAtSelectionEnd_ = true;
  if (rendered) {
    playPending_ = false;
    playFrom(selectionStart_);
  }
}

void BundleSession::onPlayerPosition() {
  playhead_ = std::clamp<qint64>(player_->position(), 0, outputDuration());
  refreshCdgFrame();
  emit positionChanged();
  if (stopAtSelectionEnd_ && playing() && playhead_ >= stopAt_) {
    player_->pause();
    stopAtSelectionEnd_ = false;
  }
}

void BundleSession::onMediaStatus() {
  const QMediaPlayer::MediaStatus status = player_->mediaStatus();
  if (!playPending_ || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia)) return;
  playPending_ = false;
  playFrom(playhead_);
}
