// The recording-bundle session behind the QML context property "bundle":
// one opened bundle, its tracks and CD+G on one edited timeline, staged
// edits with undo, a rendered mix to listen to, and background jobs that
// export, analyse or save a copy. The opened folder is never written.
#pragma once

#include "bundle/bundle_open.h"
#include "editor/audio_pipelines.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>

#include <memory>

class CdgFrameProvider;
class QAudioOutput;
class QMediaPlayer;

class BundleSession : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariantMap metrics READ metrics NOTIFY metricsChanged)
  Q_PROPERTY(bool metricsStale READ metricsStale NOTIFY metricsChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(bool ready READ loaded NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool edited READ edited NOTIFY changed)
  Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
  Q_PROPERTY(QString filePath READ filePath NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QVariantList tracks READ tracks NOTIFY changed)
  Q_PROPERTY(int selectedTrack READ selectedTrack WRITE setSelectedTrack NOTIFY changed)
  Q_PROPERTY(QVariantList peaks READ peaks NOTIFY changed)
  Q_PROPERTY(QVariantList regions READ regions NOTIFY changed)
  Q_PROPERTY(qlonglong sourceDuration READ sourceDuration NOTIFY changed)
  Q_PROPERTY(qlonglong outputDuration READ outputDuration NOTIFY changed)
  Q_PROPERTY(qlonglong selectionStart READ selectionStart NOTIFY selectionChanged)
  Q_PROPERTY(qlonglong selectionEnd READ selectionEnd NOTIFY selectionChanged)
  Q_PROPERTY(qlonglong timelinePosition READ timelinePosition NOTIFY positionChanged)
  Q_PROPERTY(qlonglong sourcePosition READ sourcePosition NOTIFY positionChanged)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
  Q_PROPERTY(bool canCopy READ canCopy NOTIFY selectionChanged)
  Q_PROPERTY(bool canPaste READ canPaste NOTIFY clipboardChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY positionChanged)
  Q_PROPERTY(bool previewReady READ previewReady NOTIFY changed)
  Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY positionChanged)
  Q_PROPERTY(QVariantList eqBands READ eqBands NOTIFY positionChanged)
  Q_PROPERTY(QVariantList eqPoints READ eqPoints NOTIFY changed)
  Q_PROPERTY(QVariantList eqFrequencies READ eqFrequencies CONSTANT)
  Q_PROPERTY(QVariantList eqPresets READ eqPresets CONSTANT)
  Q_PROPERTY(double eqMinimum READ eqMinimum CONSTANT)
  Q_PROPERTY(double eqMaximum READ eqMaximum CONSTANT)
  Q_PROPERTY(bool eqWritable READ eqWritable NOTIFY changed)
  Q_PROPERTY(bool cdgLoaded READ cdgLoaded NOTIFY changed)
  Q_PROPERTY(QString cdgSource READ cdgSource NOTIFY cdgChanged)
  Q_PROPERTY(QStringList warnings READ warnings NOTIFY changed)
  Q_PROPERTY(bool allowUnsupported READ allowUnsupported WRITE setAllowUnsupported NOTIFY changed)

 public:
  // A finished job: the open and save fill the first four, the preview,
  // export and analysis the render result.
  struct JobResult {
    bool ok = false;
    QString message;
    QString savedPath;
    sonmill::BundleModel bundle;
    sonmill::AudioJobResult render;
  };

  explicit BundleSession(CdgFrameProvider* frames, QObject* parent = nullptr);
  ~BundleSession() override;

  QVariantMap metrics() const { return metrics_; }
  bool metricsStale() const { return metricsStale_; }
  bool loaded() const { return bundle_.sourceDuration > 0; }
  bool busy() const { return watcher_.isRunning(); }
  bool edited() const;
  QString fileName() const;
  QString filePath() const { return bundle_.rootPath; }
  QString status() const { return status_; }
  QVariantList tracks() const { return trackRows_; }
  int selectedTrack() const { return selectedTrack_; }
  void setSelectedTrack(int track);
  QVariantList peaks() const;
  QVariantList regions() const;
  qlonglong sourceDuration() const { return bundle_.sourceDuration; }
  qlonglong outputDuration() const;
  qlonglong selectionStart() const { return selectionStart_; }
  qlonglong selectionEnd() const { return selectionEnd_; }
  qlonglong timelinePosition() const { return playhead_; }
  qlonglong sourcePosition() const;
  bool canUndo() const { return !undo_.isEmpty(); }
  bool canRedo() const { return !redo_.isEmpty(); }
  bool canCopy() const { return loaded() && selectionStart_ < selectionEnd_; }
  bool canPaste() const;
  bool playing() const;
  bool previewReady() const;
  double volume() const;
  void setVolume(double volume);
  QVariantList eqBands() const;
  QVariantList eqPoints() const;
  QVariantList eqFrequencies() const;
  QVariantList eqPresets() const;
  double eqMinimum() const { return -12; }
  double eqMaximum() const { return 12; }
  bool eqWritable() const;
  bool cdgLoaded() const { return bundle_.cdgRenderer != nullptr; }
  QString cdgSource() const;
  QStringList warnings() const { return bundle_.warnings; }
  bool allowUnsupported() const { return allowUnsupported_; }
  void setAllowUnsupported(bool allow);

  Q_INVOKABLE void open(const QUrl& url);
  Q_INVOKABLE void close();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void select(qlonglong start, qlonglong end);
  Q_INVOKABLE bool setSelectionDuration(const QString& seconds);
  Q_INVOKABLE void scrubOutput(qlonglong position);
  Q_INVOKABLE void togglePlayback();
  Q_INVOKABLE void stop();
  Q_INVOKABLE void preview();
  Q_INVOKABLE void previewSelection();
  Q_INVOKABLE void trim();
  Q_INVOKABLE void cut();
  Q_INVOKABLE void removeSelection();
  Q_INVOKABLE bool copySelection();
  Q_INVOKABLE void paste();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void reset();
  Q_INVOKABLE void setTrackMix(int track, bool mute, bool solo, double gainDb);
  Q_INVOKABLE void setEqPoint(const QVariantList& gains);
  Q_INVOKABLE void removeEqPoint(qlonglong sourceTime);
  Q_INVOKABLE void analyzeSelection(bool mix = false, int channel = -1);
  Q_INVOKABLE void exportTo(const QUrl& destination);
  Q_INVOKABLE void saveCopy(const QUrl& destination);
  Q_INVOKABLE void invalidateAnalysis();
  Q_INVOKABLE void report(const QString& text);

 signals:
  void metricsChanged();
  void changed();
  void selectionChanged();
  void positionChanged();
  void clipboardChanged();
  void cdgChanged();
  void operationFinished(const QString& kind, bool ok);
  void opened();

 private:
  friend class BundleSessionTestAccess;
  enum class Job { Open, Preview, Save, Export, Analyze };

  bool loadedAndIdle() const { return loaded() && !busy(); }
  bool selectedTrackEditable() const;
  bool stageEdit(const sonmill::BundleEditPlan& candidate, const QString& text);
  void applyPlan(const sonmill::BundleEditPlan& plan);
  void stepHistory(QList<sonmill::BundleEditPlan>& from, QList<sonmill::BundleEditPlan>& to);
  sonmill::BundleEditPlan withSpans(const QList<sonmill::EditSpan>& spans) const;
  void rebuildTrackRows();
  void markMetricsStale();
  void clearPreview();
  void refreshCdgFrame();
  void publishFrame(const QImage& frame);
  void emitAll();

  void startJob(Job kind, const QString& runningStatus, std::function<JobResult(const sonmill::CancelFlagRef&)> body);
  void finishJob(Job kind);
  void applyOpened(const sonmill::BundleModel& bundle);

  void onPlayerPosition();
  void onMediaStatus();
  void playFrom(qint64 position);

  CdgFrameProvider* frames_;
  sonmill::BundleModel bundle_;
  sonmill::BundleEditPlan plan_;
  sonmill::BundleEditPlan savedPlan_;
  QList<sonmill::BundleEditPlan> undo_;
  QList<sonmill::BundleEditPlan> redo_;
  QVariantList trackRows_;
  int selectedTrack_ = 0;
  qint64 selectionStart_ = 0;
  qint64 selectionEnd_ = 0;
  qint64 playhead_ = 0;
  qint64 stopAt_ = 0;
  bool stopAtSelectionEnd_ = false;
  bool playPending_ = false;
  qint64 frameSerial_ = 0;
  qint64 lastRendererRevision_ = -1;
  QString status_ = QStringLiteral("Open a Kolo bundle to begin.");
  sonmill::CancelFlagRef cancel_;
  QFutureWatcher<JobResult> watcher_;
  QMediaPlayer* player_;
  QAudioOutput* output_;
  std::unique_ptr<QTemporaryDir> previewFolder_;
  QList<sonmill::EditSpan> clip_;
  QByteArray clipboardToken_;
  bool allowUnsupported_ = false;
  QVariantMap metrics_;
  bool metricsStale_ = false;
};
