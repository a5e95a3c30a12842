// Playback through the document's one player: the source with removed audio
// skipped live, or the rendered preview, mapped to the edited timeline.
#include "editor/audio_editor.h"

#include "document/audio_document.h"

#include <QMediaPlayer>

#include <algorithm>

bool AudioEditor::playerActive() const { return document_.playing() || document_.paused(); }

void AudioEditor::dropProcessedPreview() {
  resumePending_ = false;
  boundedPlayback_ = false;
  if (document_.processedPreview()) document_.loadPlaybackSource(QString());
  previewFolder_.reset();
}

void AudioEditor::originalPreview() {
  if (document_.busy()) return;
  dropProcessedPreview();
  originalPreviewMode_ = true;
  status_ = QStringLiteral("Original preview \u00b7 Play hears the unchanged source.");
  emit changed();
}

qint64 AudioEditor::timelinePosition() const {
  const qint64 duration = outputDuration();
  if (document_.processedPreview()) return std::clamp(document_.position(), qint64{0}, duration);
  if (playerActive()) return sonmill::sourceToOutput(state_.spans, document_.position());
  return std::clamp(outputCursor_, qint64{0}, duration);
}

qint64 AudioEditor::sourcePosition() const {
  return document_.processedPreview() ? sonmill::outputToSource(state_.spans, document_.position())
                                      : document_.position();
}

void AudioEditor::scrub(qint64 position) {
  if (document_.busy()) return;
  qint64 p = std::clamp(position, qint64{0}, sourceDuration_);
  if (document_.processedPreview()) p = sonmill::sourceToOutput(state_.spans, p);
  document_.seek(p);
}

void AudioEditor::scrubOutput(qint64 position) {
  if (!readyAndIdle()) return;
  outputCursor_ = std::clamp(position, qint64{0}, outputDuration());
  document_.seek(document_.processedPreview() ? outputCursor_ : sonmill::outputToSource(state_.spans, outputCursor_));
  emit positionChanged();
}

void AudioEditor::stop() {
  resumePending_ = false;
  boundedPlayback_ = false;
  outputCursor_ = 0;
  document_.stopPlayback();
  emit positionChanged();
}

void AudioEditor::togglePlayback() {
  if (document_.busy()) return;
  if (ready() && requiresProcessedPreview() && !document_.processedPreview() && !originalPreviewMode_) {
    const qint64 p = timelinePosition();
    preview();
    if (document_.busy()) {
      resumePending_ = true;
      resumePosition_ = p;
    }
    return;
  }
  document_.togglePlayback();
}

void AudioEditor::previewSelection() {
  if (!readyAndIdle() || selectionStart_ >= selectionEnd_) return;
  const qint64 s = selectionStart_;
  const qint64 e = selectionEnd_;
  if (document_.processedPreview()) {
    document_.stopPlayback();
  } else {
    preview();
    if (!document_.busy()) return;
  }
  resumePending_ = true;
  boundedPlayback_ = true;
  resumePosition_ = s;
  stopPosition_ = e;
  resumePendingPlayback();
}

void AudioEditor::resumePendingPlayback() {
  if (!resumePending_ || document_.busy() || !document_.processedPreview() || !document_.seekable()) return;
  resumePending_ = false;
  document_.seek(resumePosition_);
  document_.togglePlayback();
}

void AudioEditor::onTransportChanged() {
  resumePendingPlayback();
  emit positionChanged();
  if (boundedPlayback_ && document_.processedPreview() && document_.playing() &&
      document_.position() >= stopPosition_) {
    resumePending_ = false;
    boundedPlayback_ = false;
    outputCursor_ = 0;
    document_.stopPlayback();
    emit positionChanged();
    return;
  }
  if (!ready() || !document_.playing()) return;
  if (document_.processedPreview() || originalPreviewMode_) return;
  if (requiresProcessedPreview()) {
    document_.stopPlayback();
    return;
  }
  if (const auto target = sonmill::liveSkipTarget(state_.spans, document_.position())) {
    if (*target < 0) {
      document_.stopPlayback();
    } else {
      document_.seek(*target);
    }
  }
}
