#include "editor/audio_editor.h"

#include "document/audio_document.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUuid>

#include <algorithm>

using sonmill::EditSpan;
using sonmill::EditState;

namespace {
const QString kClipType = QStringLiteral("application/x-kolo-sonmill-session-clip");
constexpr int kHistoryLimit = 50;
}  // namespace

AudioEditor::AudioEditor(AudioDocument& document) : document_(document) {
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, &AudioEditor::clipboardChanged);
  connect(&document_, &AudioDocument::documentChanged, this, &AudioEditor::onDocumentChanged);
  connect(&document_, &AudioDocument::cancelPreparationWork, this, &AudioEditor::cancel);
  connect(&document_, &AudioDocument::transportChanged, this, &AudioEditor::onTransportChanged);
}

AudioEditor::~AudioEditor() {
  resumePending_ = false;
  boundedPlayback_ = false;
  if (cancelFlag_) cancelFlag_->store(true);
  watcher_.disconnect(this);
  watcher_.waitForFinished();
  dropProcessedPreview();
}

qint64 AudioEditor::outputDuration() const { return std::max<qint64>(sonmill::totalSpanDuration(state_.spans), 0); }

bool AudioEditor::readyAndIdle() const { return ready() && !document_.busy(); }

bool AudioEditor::admitEdit(const QList<EditSpan>& spans) {
  const qint64 duration = sonmill::totalSpanDuration(spans);
  const bool inside = std::all_of(spans.begin(), spans.end(), [this](const EditSpan& span) {
    return span.start >= 0 && span.start < span.end && span.end <= sourceDuration_;
  });
  if (!spans.isEmpty() && spans.size() <= sonmill::kMaxEditSpans && duration >= sonmill::kMinEditDuration &&
      duration <= sonmill::kMaxEditDuration && inside)
    return true;
  status_ = QStringLiteral("Keep 10 ms to 12 hours of audio, in no more than 64 clips.");
  emit changed();
  return false;
}

void AudioEditor::markMetricsStale() {
  if (metrics_.isEmpty()) return;
  metricsStale_ = true;
  emit metricsChanged();
}

void AudioEditor::applyState(const EditState& state) {
  markMetricsStale();
  dropProcessedPreview();
  originalPreviewMode_ = false;
  document_.stopPlayback();
  state_ = state;
  const qint64 duration = outputDuration();
  selectionStart_ = std::min(selectionStart_, duration);
  selectionEnd_ = std::min(selectionEnd_, duration);
  outputCursor_ = std::min(outputCursor_, duration);
  peaks_ = sonmill::outputPeaks(state_.spans, sourcePeaks_, sourceDuration_);
  refreshEdited();
  emit selectionChanged();
  emit positionChanged();
}

void AudioEditor::pushUndo() {
  undoStack_.append(state_);
  if (undoStack_.size() > kHistoryLimit) undoStack_.removeFirst();
  redoStack_.clear();
}

void AudioEditor::commitEdit(const EditState& state, qint64 start, qint64 end, const QString& message) {
  if (state != state_) {
    pushUndo();
    applyState(state);
  }
  selectionStart_ = start;
  selectionEnd_ = end;
  outputCursor_ = start;
  status_ = message;
  refreshEdited();
  emit selectionChanged();
  emit positionChanged();
}

void AudioEditor::refreshEdited() {
  document_.setAudioEditsPending(edited());
  emit changed();
  emit clipboardChanged();
}

void AudioEditor::invalidateAnalysis() { markMetricsStale(); }

void AudioEditor::select(qint64 start, qint64 end) {
  if (!readyAndIdle()) return;
  if ((start != selectionStart_ || end != selectionEnd_)) markMetricsStale();
  const qint64 duration = outputDuration();
  selectionStart_ = std::clamp(std::min(start, end), qint64{0}, duration);
  selectionEnd_ = std::clamp(std::max(start, end), qint64{0}, duration);
  emit selectionChanged();
}

bool AudioEditor::setSelectionDuration(const QString& seconds) {
  if (!readyAndIdle()) return false;
  const bool empty = selectionStart_ >= selectionEnd_;
  const qint64 p = timelinePosition();
  std::pair<int64_t, int64_t> range;
  QString message;
  const bool ok = sonmill::parseSelectionLength(empty ? p : selectionStart_, empty ? p : selectionEnd_,
                                                outputDuration(), seconds, range, message);
  if (ok) {
    select(range.first, range.second);
    status_ = QStringLiteral("Selection \u00b7 %1 seconds").arg(sonmill::filterSeconds(range.second - range.first));
  } else {
    status_ = message;
  }
  emit changed();
  return ok;
}

EditState AudioEditor::withFadesWithin(QList<EditSpan> spans) const {
  const int64_t duration = sonmill::totalSpanDuration(spans);
  return {std::move(spans), state_.gainDb, std::min(state_.fadeIn, duration), std::min(state_.fadeOut, duration)};
}

void AudioEditor::stageSelectionEdit(bool trimming) {
  if (!readyAndIdle() || selectionStart_ >= selectionEnd_) return;
  const qint64 s = selectionStart_;
  const qint64 e = selectionEnd_;
  const QList<EditSpan> candidate = trimming ? sonmill::sliceOutputRange(state_.spans, s, e)
                                             : sonmill::replaceOutputRange(state_.spans, s, e, {});
  if (!admitEdit(candidate)) return;
  const EditState state = withFadesWithin(candidate);
  const qint64 p = trimming ? 0 : std::min<qint64>(sonmill::totalSpanDuration(candidate), s);
  commitEdit(state, p, p,
             trimming ? QStringLiteral("Trim staged. Original preserved.")
                      : QStringLiteral("Selection deleted. Original preserved."));
}

void AudioEditor::trim() { stageSelectionEdit(true); }

void AudioEditor::removeSelection() { stageSelectionEdit(false); }

bool AudioEditor::copySelection() {
  if (!readyAndIdle() || selectionStart_ >= selectionEnd_) return false;
  const QList<EditSpan> clip = sonmill::sliceOutputRange(state_.spans, selectionStart_, selectionEnd_);
  if (clip.isEmpty()) return false;
  clipSpans_ = clip;
  clipToken_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
  auto* data = new QMimeData;
  data->setData(kClipType, clipToken_);
  data->setText(QStringLiteral("Sonmill audio clip \u00b7 %1 s \u00b7 paste within the current file")
                    .arg(sonmill::filterSeconds(sonmill::totalSpanDuration(clip))));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(data, QClipboard::Clipboard);
  status_ = QStringLiteral("Audio copied. Paste inserts or replaces selection in this file.");
  emit changed();
  emit clipboardChanged();
  return true;
}

void AudioEditor::cut() {
  if (!readyAndIdle() || selectionStart_ >= selectionEnd_) return;
  const qint64 s = selectionStart_;
  const QList<EditSpan> candidate = sonmill::replaceOutputRange(state_.spans, s, selectionEnd_, {});
  if (!admitEdit(candidate) || !copySelection()) return;
  const qint64 p = std::min<qint64>(sonmill::totalSpanDuration(candidate), s);
  commitEdit(withFadesWithin(candidate), p, p, QStringLiteral("Audio cut to clipboard. Original preserved."));
}

bool AudioEditor::canPaste() const {
  if (!ready() || clipSpans_.isEmpty() || clipToken_.isEmpty()) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Our token can only be there while we own the clipboard; asking another
  // program for its data could wait on it.
  if (!clipboard || !clipboard->ownsClipboard()) return false;
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  return data && data->data(kClipType) == clipToken_;
}

void AudioEditor::paste() {
  if (document_.busy()) return;
  if (!canPaste()) {
    status_ = QStringLiteral("Copy audio from this file first. External and previous-file clips are not admitted.");
    emit changed();
    return;
  }
  const qint64 s = selectionStart_;
  const QList<EditSpan> candidate = sonmill::replaceOutputRange(state_.spans, s, selectionEnd_, clipSpans_);
  if (!admitEdit(candidate)) return;
  commitEdit(withFadesWithin(candidate), s, s + sonmill::totalSpanDuration(clipSpans_),
             QStringLiteral("Audio pasted. Preview Edits auditions the output. Original preserved."));
}

void AudioEditor::setEffects(double gainDb, qint64 fadeIn, qint64 fadeOut) {
  if (!readyAndIdle()) return;
  const EditState candidate{state_.spans, gainDb, fadeIn, fadeOut};
  if (sonmill::buildEditFilterGraph(candidate.spans, {gainDb, fadeIn, fadeOut}).isEmpty()) {
    status_ = QStringLiteral("Gain must be \u221260 to +24 dB; each fade must fit within output length.");
    emit changed();
    return;
  }
  if (candidate == state_) return;
  pushUndo();
  applyState(candidate);
  status_ = QStringLiteral("Processing staged \u00b7 Preview Edits to listen. Original preserved.");
  emit changed();
}

void AudioEditor::undo() {
  if (document_.busy() || undoStack_.isEmpty()) return;
  redoStack_.append(state_);
  applyState(undoStack_.takeLast());
  status_ = QStringLiteral("Undone \u00b7 Preview Edits to audition.");
  emit changed();
}

void AudioEditor::redo() {
  if (document_.busy() || redoStack_.isEmpty()) return;
  undoStack_.append(state_);
  applyState(redoStack_.takeLast());
  status_ = QStringLiteral("Redone \u00b7 Preview Edits to audition.");
  emit changed();
}

void AudioEditor::reset() {
  if (!readyAndIdle()) return;
  commitEdit(sonmill::pristineEditState(sourceDuration_), 0, 0,
             QStringLiteral("Original audio restored. Undo can recover your edits."));
}

void AudioEditor::discardEdits() {
  if (!readyAndIdle()) return;
  commitEdit(baseline_, 0, 0, QStringLiteral("Audio edits discarded."));
}

void AudioEditor::onDocumentChanged() {
  markMetricsStale();
  dropProcessedPreview();
  if (document_.filePath() == loadedPath_) return;
  if (document_.changeKind() != QLatin1String("open")) {
    loadedPath_ = document_.filePath();
    return;
  }
  resumePending_ = false;
  boundedPlayback_ = false;
  if (cancelFlag_) cancelFlag_->store(true);
  loadedPath_ = document_.filePath();
  sourceDuration_ = 0;
  selectionStart_ = selectionEnd_ = outputCursor_ = 0;
  peaks_.clear();
  sourcePeaks_.clear();
  state_ = EditState{};
  clipSpans_.clear();
  clipToken_.clear();
  baseline_ = EditState{};
  undoStack_.clear();
  redoStack_.clear();
  emit clipboardChanged();
  emit selectionChanged();
  status_ = QStringLiteral("Waveform is prepared when Audio opens.");
  document_.setAudioEditsPending(false);
  emit changed();
  emit clipboardChanged();
}
