// The editor's five background jobs: one pipeline at a time on the global
// thread pool, while the document counts as busy.
#include "editor/audio_editor.h"

#include "document/audio_document.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

using sonmill::AudioJobResult;
using sonmill::CancelFlagRef;
using sonmill::EditEffects;

namespace {
EditEffects effectsOf(const sonmill::EditState& state) { return {state.gainDb, state.fadeIn, state.fadeOut}; }
}  // namespace

void AudioEditor::startJob(JobKind kind, const QString& runningStatus,
                           std::function<AudioJobResult(const CancelFlagRef&)> pipeline) {
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  status_ = runningStatus;
  document_.setBusy(true);
  emit changed();
  watcher_.disconnect(this);
  connect(&watcher_, &QFutureWatcher<AudioJobResult>::finished, this, [this, kind] { onJobFinished(kind); });
  watcher_.setFuture(QtConcurrent::run([pipeline = std::move(pipeline), flag = cancelFlag_] { return pipeline(flag); }));
  emit changed();
}

void AudioEditor::prepare() {
  if (document_.busy() || !document_.loaded() || ready()) return;
  loadedPath_ = document_.filePath();
  const sonmill::FileSnapshot source = document_.fileSnapshot();
  startJob(JobKind::Prepare, QStringLiteral("Decoding waveform\u2026"), [source](const CancelFlagRef& flag) {
    return sonmill::buildWaveform(source.path, source.identity, flag, -1);
  });
}

void AudioEditor::preview() {
  if (!readyAndIdle()) return;
  dropProcessedPreview();
  originalPreviewMode_ = false;
  auto folder = std::make_unique<QTemporaryDir>();
  if (!folder->isValid()) {
    status_ = QStringLiteral("Cannot create temporary preview folder.");
    emit changed();
    return;
  }
  const QString out = folder->filePath(QStringLiteral("preview.wav"));
  previewFolder_ = std::move(folder);
  document_.stopPlayback();
  const sonmill::FileSnapshot source = document_.fileSnapshot();
  startJob(JobKind::Preview, QStringLiteral("Rendering processed preview\u2026"),
           [source, spans = state_.spans, effects = effectsOf(state_), out](const CancelFlagRef& flag) {
             return sonmill::renderAudio(source, {}, spans, effects, out, flag);
           });
}

void AudioEditor::exportTo(const QUrl& destination) {
  if (!readyAndIdle() || !destination.isLocalFile()) return;
  document_.stopPlayback();
  const sonmill::FileSnapshot source = document_.fileSnapshot();
  startJob(JobKind::Export, QStringLiteral("Rendering and verifying audio export\u2026"),
           [source, fields = document_.fields(), spans = state_.spans, effects = effectsOf(state_),
            out = destination.toLocalFile()](const CancelFlagRef& flag) {
             return sonmill::renderAudio(source, fields, spans, effects, out, flag);
           });
}

void AudioEditor::normalize(double targetDb) {
  if (!readyAndIdle()) return;
  document_.stopPlayback();
  const sonmill::FileSnapshot source = document_.fileSnapshot();
  startJob(JobKind::Normalize, QStringLiteral("Measuring peak at the original sample rate\u2026"),
           [source, spans = state_.spans, effects = effectsOf(state_), targetDb](const CancelFlagRef& flag) {
             return sonmill::peakNormalize(source, spans, effects, flag, targetDb);
           });
}

void AudioEditor::analyzeSelection(bool processed, int channel) {
  if (!readyAndIdle() || selectionStart_ >= selectionEnd_) return;
  const sonmill::FileSnapshot source = document_.fileSnapshot();
  const EditEffects effects = processed ? effectsOf(state_) : EditEffects{};
  metrics_ = {{"start", selectionStart_},
              {"end", selectionEnd_},
              {"processed", processed},
              {"file", QFileInfo(document_.filePath()).fileName()},
              {"sourceSha256", QString::fromLatin1(source.identity.toHex())},
              {"gainDb", effects.gainDb},
              {"fadeIn", qint64(effects.fadeIn)},
              {"fadeOut", qint64(effects.fadeOut)}};
  metricsStale_ = true;
  emit metricsChanged();
  startJob(JobKind::Analyze, QStringLiteral("Analyzing selection at the native sample rate\u2026"),
           [source, spans = state_.spans, effects, start = selectionStart_, end = selectionEnd_,
            channel](const CancelFlagRef& flag) {
             return sonmill::analyzeAudioSelection(source, spans, effects, flag, start, end, channel, true);
           });
}

void AudioEditor::cancel() {
  resumePending_ = false;
  boundedPlayback_ = false;
  if (cancelFlag_) cancelFlag_->store(true);
}

void AudioEditor::onJobFinished(JobKind kind) {
  const AudioJobResult result = watcher_.result();
  if (result.ok) {
    switch (kind) {
      case JobKind::Prepare:
        sourcePeaks_ = result.peaks;
        peaks_ = result.peaks;
        sourceDuration_ = result.durationMs;
        state_ = sonmill::pristineEditState(result.durationMs);
        baseline_ = state_;
        selectionStart_ = selectionEnd_ = 0;
        status_ = QStringLiteral("Drag to select \u00b7 right-click for edits \u00b7 timeline follows the output.");
        refreshEdited();
        emit selectionChanged();
        break;
      case JobKind::Export:
        baseline_ = state_;
        status_ = QStringLiteral("Exported ") + QFileInfo(result.outputPath).fileName();
        refreshEdited();
        emit exported(result.outputPath);
        break;
      case JobKind::Preview:
        document_.loadPlaybackSource(result.outputPath);
        status_ = QStringLiteral("Processed preview ready \u00b7 Play auditions cuts, gain and fades.");
        refreshEdited();
        break;
      case JobKind::Normalize: {
        sonmill::EditState candidate = state_;
        candidate.gainDb = result.gainDb;
        if (candidate != state_) {
          pushUndo();
          applyState(candidate);
        }
        status_ = QStringLiteral("Peak measured at native rate \u00b7 gain set to %1 dB. Preview to listen.")
                      .arg(result.gainDb, 0, 'f', 2);
        break;
      }
      case JobKind::Analyze:
        metrics_.insert("frequency", result.spectrum);
        metrics_.insert("channels", result.channels);
        metrics_.insert("sampleRate", result.sampleRate);
        metricsStale_ = false;
        emit metricsChanged();
        status_ = QStringLiteral("Selection analysis ready \u00b7 frozen to this range and audio plan.");
        break;
    }
  } else {
    if (kind == JobKind::Analyze) {
      metricsStale_ = true;
      emit metricsChanged();
    }
    if (kind == JobKind::Preview) dropProcessedPreview();
    status_ = result.message;
    refreshEdited();
  }
  document_.setBusy(false);
  emit changed();
  resumePendingPlayback();
}
