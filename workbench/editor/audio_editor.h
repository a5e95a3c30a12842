// The non-destructive waveform editor of the file open in the document: a
// selection and an edit (spans, gain, fades) with undo and redo, a clipboard
// clip only this file can paste, five background jobs and playback through
// the document's player. It never writes the source.
#pragma once

#include "editor/audio_pipelines.h"
#include "editor/edit_state.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class AudioDocument;

class AudioEditor : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariantMap metrics READ metrics NOTIFY metricsChanged)
  Q_PROPERTY(bool metricsStale READ metricsStale NOTIFY metricsChanged)
  Q_PROPERTY(QVariantList peaks READ peaks NOTIFY changed)
  Q_PROPERTY(QVariantList regions READ regions NOTIFY changed)
  Q_PROPERTY(qint64 sourceDuration READ sourceDuration NOTIFY changed)
  Q_PROPERTY(qint64 outputDuration READ outputDuration NOTIFY changed)
  Q_PROPERTY(qint64 selectionStart READ selectionStart NOTIFY selectionChanged)
  Q_PROPERTY(qint64 selectionEnd READ selectionEnd NOTIFY selectionChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(bool edited READ edited NOTIFY changed)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(double gainDb READ gainDb NOTIFY changed)
  Q_PROPERTY(qint64 fadeIn READ fadeIn NOTIFY changed)
  Q_PROPERTY(qint64 fadeOut READ fadeOut NOTIFY changed)
  Q_PROPERTY(bool canCopy READ canCopy NOTIFY selectionChanged)
  Q_PROPERTY(bool canPaste READ canPaste NOTIFY clipboardChanged)
  Q_PROPERTY(qint64 timelinePosition READ timelinePosition NOTIFY positionChanged)
  Q_PROPERTY(bool requiresProcessedPreview READ requiresProcessedPreview NOTIFY changed)
  Q_PROPERTY(qint64 sourcePosition READ sourcePosition NOTIFY positionChanged)

 public:
  explicit AudioEditor(AudioDocument& document);
  ~AudioEditor() override;

  QVariantMap metrics() const { return metrics_; }
  bool metricsStale() const { return metricsStale_; }
  QVariantList peaks() const { return peaks_; }
  QVariantList regions() const { return sonmill::editRegions(state_.spans); }
  qint64 sourceDuration() const { return sourceDuration_; }
  qint64 outputDuration() const;
  qint64 selectionStart() const { return selectionStart_; }
  qint64 selectionEnd() const { return selectionEnd_; }
  bool ready() const { return sourceDuration_ > 0; }
  bool edited() const { return ready() && state_ != baseline_; }
  bool canUndo() const { return !undoStack_.isEmpty(); }
  bool canRedo() const { return !redoStack_.isEmpty(); }
  bool busy() const { return watcher_.isRunning(); }
  QString status() const { return status_; }
  double gainDb() const { return state_.gainDb; }
  qint64 fadeIn() const { return state_.fadeIn; }
  qint64 fadeOut() const { return state_.fadeOut; }
  bool canCopy() const { return ready() && selectionStart_ < selectionEnd_; }
  bool canPaste() const;
  qint64 timelinePosition() const;
  bool requiresProcessedPreview() const { return sonmill::outOfSourceOrder(state_.spans); }
  qint64 sourcePosition() const;

  Q_INVOKABLE void invalidateAnalysis();
  Q_INVOKABLE void analyzeSelection(bool processed = false, int channel = -1);
  Q_INVOKABLE bool copySelection();
  Q_INVOKABLE void paste();
  Q_INVOKABLE void removeSelection();
  Q_INVOKABLE void scrubOutput(qint64 position);
  Q_INVOKABLE void togglePlayback();
  Q_INVOKABLE void stop();
  Q_INVOKABLE void previewSelection();
  Q_INVOKABLE void prepare();
  Q_INVOKABLE void select(qint64 start, qint64 end);
  Q_INVOKABLE bool setSelectionDuration(const QString& seconds);
  Q_INVOKABLE void trim();
  Q_INVOKABLE void cut();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void reset();
  // Back to the last exported state (or the original): what "Discard Audio
  // Edits" means once an export has moved the baseline.
  Q_INVOKABLE void discardEdits();
  Q_INVOKABLE void exportTo(const QUrl& destination);
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void scrub(qint64 position);
  Q_INVOKABLE void setEffects(double gainDb, qint64 fadeIn, qint64 fadeOut);
  Q_INVOKABLE void normalize(double targetDb = -1);
  Q_INVOKABLE void preview();
  Q_INVOKABLE void originalPreview();

 signals:
  void metricsChanged();
  void changed();
  void selectionChanged();
  void exported(const QString& path);
  void positionChanged();
  void clipboardChanged();

 private:
  enum class JobKind { Prepare, Export, Preview, Normalize, Analyze };

  bool readyAndIdle() const;
  bool admitEdit(const QList<sonmill::EditSpan>& spans);
  void markMetricsStale();
  void applyState(const sonmill::EditState& state);
  void pushUndo();
  void commitEdit(const sonmill::EditState& state, qint64 start, qint64 end, const QString& message);
  void refreshEdited();
  void stageSelectionEdit(bool trimming);
  sonmill::EditState withFadesWithin(QList<sonmill::EditSpan> spans) const;
  void onDocumentChanged();

  void startJob(JobKind kind, const QString& runningStatus,
                std::function<sonmill::AudioJobResult(const sonmill::CancelFlagRef&)> pipeline);
  void onJobFinished(JobKind kind);
  void dropProcessedPreview();
  void resumePendingPlayback();
  void onTransportChanged();
  bool playerActive() const;

  AudioDocument& document_;
  QVariantMap metrics_;
  bool metricsStale_ = false;
  QString loadedPath_;
  QString status_ = QStringLiteral("Open audio to begin.");
  sonmill::EditState state_;
  QList<sonmill::EditSpan> clipSpans_;
  QByteArray clipToken_;
  sonmill::EditState baseline_;
  QList<sonmill::EditState> undoStack_;
  QList<sonmill::EditState> redoStack_;
  std::unique_ptr<QTemporaryDir> previewFolder_;
  QVariantList peaks_;
  QVariantList sourcePeaks_;
  qint64 sourceDuration_ = 0;
  qint64 selectionStart_ = 0;
  qint64 selectionEnd_ = 0;
  qint64 outputCursor_ = 0;
  qint64 resumePosition_ = 0;
  qint64 stopPosition_ = 0;
  bool resumePending_ = false;
  bool boundedPlayback_ = false;
  bool originalPreviewMode_ = false;
  sonmill::CancelFlagRef cancelFlag_;
  QFutureWatcher<sonmill::AudioJobResult> watcher_;
};
