// The one object through which the workbench window works on audio files:
// the file list, the current file and its drafts, one background job at a
// time, playback, settings, and the pending action that guards unsaved work.
#pragma once

#include "document/descriptions.h"
#include "document/document_engines.h"
#include "document/pending_action.h"
#include "document/spectrum_analyzer.h"
#include "worker/file_result.h"

#include <QFutureWatcher>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kolo::qtquick {
class KoloDecodedAudioTap;
}
class QAudioBuffer;
class QAudioOutput;
class QMediaDevices;
class QMediaPlayer;

class AudioDocument : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString karaokeProvider READ karaokeProvider NOTIFY fieldsChanged)
  Q_PROPERTY(bool karaokeProviderWritable READ karaokeProviderWritable NOTIFY fieldsChanged)
  Q_PROPERTY(QString karaokeProviderWarning READ karaokeProviderWarning NOTIFY fieldsChanged)
  Q_PROPERTY(QString karaokeProviderSuggestion READ karaokeProviderSuggestion NOTIFY documentChanged)
  Q_PROPERTY(QVariantList karaokeProviders READ karaokeProviders CONSTANT)
  Q_PROPERTY(bool metadataFrozen READ metadataFrozen NOTIFY fieldsChanged)
  Q_PROPERTY(bool metadataSaveAllowed READ metadataSaveAllowed NOTIFY fieldsChanged)
  Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
  Q_PROPERTY(int currentFileIndex READ currentFileIndex NOTIFY filesChanged)
  Q_PROPERTY(QVariantMap settings READ settings NOTIFY settingsChanged)
  Q_PROPERTY(QStringList modifiedFields READ modifiedFields NOTIFY fieldsChanged)
  Q_PROPERTY(QString formatLabel READ formatLabel NOTIFY documentChanged)
  Q_PROPERTY(QString fileExtension READ fileExtension NOTIFY documentChanged)
  Q_PROPERTY(QString tagVersionLabel READ tagVersionLabel NOTIFY documentChanged)
  Q_PROPERTY(bool paused READ paused NOTIFY transportChanged)
  Q_PROPERTY(bool seekable READ seekable NOTIFY transportChanged)
  Q_PROPERTY(bool playbackLoading READ playbackLoading NOTIFY transportChanged)
  Q_PROPERTY(bool processedPreview READ processedPreview NOTIFY transportChanged)
  Q_PROPERTY(QVariantList bands READ bands NOTIFY spectrumChanged)
  Q_PROPERTY(bool spectrumAvailable READ spectrumAvailable NOTIFY spectrumChanged)
  Q_PROPERTY(QString lastBackupPath READ lastBackupPath NOTIFY statusChanged)
  Q_PROPERTY(QString filenameFormat READ filenameFormat WRITE setFilenameFormat NOTIFY filenameChanged)
  Q_PROPERTY(QStringList filenameFormats READ filenameFormats NOTIFY filenameChanged)
  Q_PROPERTY(QString filenamePreview READ filenamePreview NOTIFY filenameChanged)
  Q_PROPERTY(QString filenameError READ filenameError NOTIFY filenameChanged)
  Q_PROPERTY(QString filePath READ filePath NOTIFY documentChanged)
  Q_PROPERTY(QString fileName READ fileName NOTIFY documentChanged)
  Q_PROPERTY(QString tagDescription READ tagDescription NOTIFY documentChanged)
  Q_PROPERTY(QString sizeDescription READ sizeDescription NOTIFY documentChanged)
  Q_PROPERTY(QVariantMap fields READ fields NOTIFY fieldsChanged)
  Q_PROPERTY(QVariantMap technical READ technical NOTIFY documentChanged)
  Q_PROPERTY(QVariantMap originalMetadata READ originalMetadata NOTIFY documentChanged)
  Q_PROPERTY(QVariantMap metadataDetails READ metadataDetails NOTIFY documentChanged)
  Q_PROPERTY(QVariantList customFields READ customFields NOTIFY fieldsChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY documentChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool dirty READ dirty NOTIFY fieldsChanged)
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString error READ error NOTIFY statusChanged)
  Q_PROPERTY(qint64 position READ position NOTIFY transportChanged)
  Q_PROPERTY(qint64 duration READ duration NOTIFY transportChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY transportChanged)
  Q_PROPERTY(QString playbackError READ playbackError NOTIFY transportChanged)
  Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
  Q_PROPERTY(bool compatibilityAvailable READ compatibilityAvailable NOTIFY documentChanged)
  Q_PROPERTY(bool compatibilityStaged READ compatibilityStaged NOTIFY compatibilityChanged)
  Q_PROPERTY(QVariantMap compatibilityReport READ compatibilityReport NOTIFY compatibilityChanged)
  Q_PROPERTY(bool compatibilityCanStage READ compatibilityCanStage NOTIFY compatibilityChanged)
  Q_PROPERTY(bool compatibilityPageReviewed READ compatibilityPageReviewed NOTIFY compatibilityChanged)
  Q_PROPERTY(int compatibilityReviewedCount READ compatibilityReviewedCount NOTIFY compatibilityChanged)
  Q_PROPERTY(bool secondaryAvailable READ secondaryAvailable NOTIFY documentChanged)
  Q_PROPERTY(bool secondaryStaged READ secondaryStaged NOTIFY secondaryChanged)
  Q_PROPERTY(QVariantMap secondaryReport READ secondaryReport NOTIFY secondaryChanged)
  Q_PROPERTY(bool secondaryCanStage READ secondaryCanStage NOTIFY secondaryChanged)
  Q_PROPERTY(bool dffNativeAvailable READ dffNativeAvailable NOTIFY documentChanged)
  Q_PROPERTY(bool dffNativeStaged READ dffNativeStaged NOTIFY dffNativeChanged)
  Q_PROPERTY(bool dffNativeCanStage READ dffNativeCanStage NOTIFY dffNativeChanged)
  Q_PROPERTY(QVariantMap dffNativeReport READ dffNativeReport NOTIFY dffNativeChanged)
  Q_PROPERTY(bool legacyConversionRequired READ legacyConversionRequired NOTIFY documentChanged)
  Q_PROPERTY(QVariantList artwork READ artwork NOTIFY fieldsChanged)
  Q_PROPERTY(QVariantList lyrics READ lyrics NOTIFY fieldsChanged)
  Q_PROPERTY(bool lyricsWritable READ lyricsWritable NOTIFY fieldsChanged)
  Q_PROPERTY(QVariantMap lyricImport READ lyricImport NOTIFY lyricImportChanged)
  Q_PROPERTY(QVariantList chapters READ chapters NOTIFY fieldsChanged)
  Q_PROPERTY(bool chaptersWritable READ chaptersWritable NOTIFY fieldsChanged)
  Q_PROPERTY(bool chapterRepairStaged READ chapterRepairStaged NOTIFY fieldsChanged)
  Q_PROPERTY(QVariantMap structureCheck READ structureCheck NOTIFY structureCheckChanged)

 public:
  explicit AudioDocument(QObject* parent = nullptr, bool useSettings = true,
                         sonmill::DocumentEngines engines = sonmill::sonmillEngines());
  ~AudioDocument() override;

  // File list and pending actions.
  Q_INVOKABLE void requestFiles(const QVariantList& urls, bool append = false);
  Q_INVOKABLE void selectFile(int index);
  Q_INVOKABLE void navigateFiles(int offset);
  Q_INVOKABLE void continuePending();
  Q_INVOKABLE void requestOpen(const QUrl& path);
  Q_INVOKABLE void requestClose();
  Q_INVOKABLE void requestExternalNavigation();
  Q_INVOKABLE void resolvePending(const QString& action);
  Q_INVOKABLE void cancelPending();

  // Playback, settings and the desktop.
  Q_INVOKABLE void setSetting(const QString& key, const QVariant& value);
  Q_INVOKABLE void restoreSettings();
  Q_INVOKABLE void setVisualizerVisible(bool visible);
  Q_INVOKABLE void togglePlayback();
  Q_INVOKABLE void stopPlayback();
  Q_INVOKABLE void seek(qint64 position);
  Q_INVOKABLE void revealFile();

  // Field drafts.
  Q_INVOKABLE QVariantList fieldValues(const QString& key) const;
  Q_INVOKABLE bool setFieldValues(const QString& key, const QVariantList& values);
  Q_INVOKABLE bool fieldWritable(const QString& key) const;
  Q_INVOKABLE bool setField(const QString& key, const QString& value);
  Q_INVOKABLE void revert();
  Q_INVOKABLE void cleanSpacing();
  Q_INVOKABLE bool setCustomValues(const QString& name, const QVariantList& values);
  Q_INVOKABLE bool setKaraokeProvider(const QString& code);
  Q_INVOKABLE void useFilename();

  // Writing the drafts into the current file, or into a new copy.
  Q_INVOKABLE void requestWriteMetadata();
  Q_INVOKABLE void cancelWriteMetadata();
  Q_INVOKABLE void confirmWriteMetadata();
  Q_INVOKABLE void saveCopy(const QUrl& destination);
  Q_INVOKABLE void requestSaveFilenameAs();
  Q_INVOKABLE QUrl suggestedCopyUrl() const;

  // Conversion reviews.
  Q_INVOKABLE void previewCompatibility(const QVariantMap& plan);
  Q_INVOKABLE void acknowledgeCompatibilityPage();
  Q_INVOKABLE bool stageCompatibility();
  Q_INVOKABLE void clearCompatibility();
  Q_INVOKABLE void resetCompatibilityReview();
  Q_INVOKABLE void previewSecondary(const QVariantMap& plan);
  Q_INVOKABLE bool stageSecondary();
  Q_INVOKABLE void clearSecondary();
  Q_INVOKABLE void resetSecondaryReview();
  Q_INVOKABLE void fillFromSecondary();
  Q_INVOKABLE void previewDffNative(const QString& action);
  Q_INVOKABLE void acknowledgeDffNativeReview(bool reviewed);
  Q_INVOKABLE bool stageDffNative();
  Q_INVOKABLE void clearDffNative();
  Q_INVOKABLE void resetDffNativeReview();

  // Artwork.
  Q_INVOKABLE bool artworkWritable() const;
  Q_INVOKABLE void importArtwork(const QUrl& path);
  Q_INVOKABLE void replaceArtwork(int index, const QUrl& path);
  Q_INVOKABLE void removeArtwork(int index);
  Q_INVOKABLE bool setArtworkInfo(int index, int type, const QString& description);
  Q_INVOKABLE void extractArtwork(int index, const QUrl& destination);

  // Lyrics.
  Q_INVOKABLE bool setLyrics(const QVariantList& records);
  Q_INVOKABLE void importLrc(const QUrl& url);
  Q_INVOKABLE bool stageLrc(const QString& language, const QString& description, bool applyOffset,
                            bool headersReviewed);
  Q_INVOKABLE void clearLyricImport();
  Q_INVOKABLE void exportLrc(int index, const QUrl& url);
  Q_INVOKABLE QUrl suggestedLrcUrl() const;

  // Chapters, the structure check and the chapter repair.
  Q_INVOKABLE bool setChapters(const QVariantList& records);
  Q_INVOKABLE void checkFileStructure(const QUrl& url);
  Q_INVOKABLE void checkCurrentFileStructure();
  Q_INVOKABLE QVariantMap reviewChapterRepair(const QVariantList& removals, bool rebuildContents) const;
  Q_INVOKABLE bool stageChapterRepair(const QVariantMap& review);
  Q_INVOKABLE void clearChapterRepair();

  // MP4 chapter copies.
  Q_INVOKABLE QVariantMap previewMp4ChapterListRepair() const;
  Q_INVOKABLE QVariantMap previewMp4ChapterTrackRepair() const;
  Q_INVOKABLE QVariantMap previewMp4ChapterTitleEdit(const QVariantList& titles) const;
  Q_INVOKABLE QVariantMap previewMp4ChapterEdit(const QVariantList& entries) const;
  Q_INVOKABLE void saveReviewedMp4ChapterListCopy(const QVariantMap& request, const QUrl& destination);
  Q_INVOKABLE void saveReviewedMp4ChapterTrackCopy(const QVariantMap& request, const QUrl& destination);
  Q_INVOKABLE void saveReviewedMp4ChapterTitleCopy(const QVariantMap& request, const QUrl& destination);
  Q_INVOKABLE void saveReviewedMp4ChapterEditCopy(const QVariantMap& request, const QUrl& destination);

  Q_INVOKABLE void cancelOperation();

  // Used by the sessions, the audio editor and the feature jobs.
  void setBusy(bool busy);
  void setAudioEditsPending(bool pending);
  void loadPlaybackSource(const QString& path);
  void reloadAfterBatchWrite(const sonmill::FileResult& result);
  void reloadAfterRename(const QMap<QString, QString>& renames);
  void setStatus(const QString& status, const QString& error);
  sonmill::FileSnapshot fileSnapshot() const;
  // Runs `body` as the one document job of `kind` with a fresh cancel flag;
  // false (nothing started) while busy.
  bool startJob(const QString& kind, const QString& runningStatus,
                std::function<sonmill::FileResult(const sonmill::CancelFlagRef&)> body);
  static QVariantMap defaultSettings();
  const sonmill::DocumentEngines& engines() const { return engines_; }

  // Property readers.
  QString karaokeProvider() const;
  bool karaokeProviderWritable() const;
  QString karaokeProviderWarning() const;
  QString karaokeProviderSuggestion() const;
  QVariantList karaokeProviders() const;
  bool metadataFrozen() const;
  bool metadataSaveAllowed() const;
  QVariantList files() const;
  int currentFileIndex() const { return static_cast<int>(fileList_.indexOf(filePath_)); }
  QVariantMap settings() const { return settings_; }
  QStringList modifiedFields() const;
  QString formatLabel() const;
  QString fileExtension() const;
  QString tagVersionLabel() const;
  bool paused() const;
  bool seekable() const;
  bool playbackLoading() const;
  bool processedPreview() const { return processedPreview_; }
  QVariantList bands() const { return bands_; }
  bool spectrumAvailable() const { return spectrumAvailable_; }
  QString lastBackupPath() const { return lastBackupPath_; }
  QString filenameFormat() const { return filenameFormat_; }
  void setFilenameFormat(const QString& format);
  QStringList filenameFormats() const { return filenameFormats_; }
  QString filenamePreview() const;
  QString filenameError() const;
  QString filePath() const { return filePath_; }
  QString fileName() const;
  QString tagDescription() const;
  QString sizeDescription() const;
  QVariantMap fields() const;
  QVariantMap technical() const { return technical_; }
  QVariantMap originalMetadata() const { return originalMetadata_; }
  QVariantMap metadataDetails() const;
  QVariantList customFields() const;
  bool loaded() const { return !filePath_.isEmpty(); }
  bool busy() const { return jobRunning_ || externalBusy_; }
  bool dirty() const { return drafts_ != loadedFields_; }
  QString status() const { return status_; }
  QString error() const { return error_; }
  qint64 position() const;
  qint64 duration() const;
  bool playing() const;
  QString playbackError() const { return playbackError_; }
  double volume() const;
  void setVolume(double volume);
  bool compatibilityAvailable() const;
  QVariantMap compatibilityReport() const { return compatibilityReport_; }
  bool compatibilityCanStage() const;
  bool compatibilityPageReviewed() const;
  int compatibilityReviewedCount() const { return static_cast<int>(reviewedPages_.size()); }
  bool secondaryAvailable() const;
  bool secondaryStaged() const;
  QVariantMap secondaryReport() const { return secondaryReport_; }
  bool secondaryCanStage() const;
  bool dffNativeAvailable() const;
  bool dffNativeStaged() const;
  bool dffNativeCanStage() const;
  QVariantMap dffNativeReport() const { return dffNativeReport_; }
  QVariantList artwork() const;
  QVariantList lyrics() const;
  bool lyricsWritable() const;
  QVariantMap lyricImport() const { return lyricImport_; }
  QVariantList chapters() const;
  bool chaptersWritable() const;
  QVariantMap structureCheck() const { return structureCheck_; }

  // State read by the feature Parts and by tests.
  const QVariantMap& drafts() const { return drafts_; }
  sonmill::PendingAction pendingAction() const { return pendingAction_; }
  QString pendingPath() const { return pendingPath_; }
  QStringList fileList() const { return fileList_; }
  bool audioEditsPending() const { return audioEditsPending_; }
  // The kind of the latest documentChanged: "open" after a file was opened,
  // otherwise the job or action that changed it ("rename", "write", ...).
  QString changeKind() const { return changeKind_; }
  bool conversionLocksMetadata() const;
  bool legacyConversionRequired() const;
  bool compatibilityStaged() const;
  bool chapterRepairStaged() const;
  QMediaPlayer* player() const { return player_; }
  kolo::qtquick::KoloDecodedAudioTap* bufferOutput() const { return bufferOutput_; }

 signals:
  void structureCheckChanged();
  void lyricImportChanged();
  void externalNavigationApproved();
  void dffNativeChanged();
  void secondaryChanged();
  void compatibilityChanged();
  void filesChanged();
  void settingsChanged();
  void spectrumChanged();
  void writeConfirmationRequested(const QVariantMap& review);
  void filenameChanged();
  void saveFilenameAsRequested(const QUrl& suggested);
  void documentChanged();
  void fieldsChanged();
  void busyChanged();
  void statusChanged();
  void transportChanged();
  void volumeChanged();
  void unsavedChanges();
  void saveCopyRequested();
  void closeApproved();
  void operationFinished(const QString& kind, bool succeeded);
  void cancelPreparationWork();

 private:
  void startOpen(const QString& path);
  void beginJob(const QString& kind);
  void finishJob(const QString& kind);
  bool applySuccess(const QString& kind, const sonmill::FileResult& result);
  void applySnapshot(const sonmill::FileSnapshot& snapshot);
  void discardCompatibilityReview();
  void discardSecondaryReview();
  void discardDffNativeReview();
  void discardReviews();
  void dropPending();
  void discardEdits();
  void onFieldsChanged();
  bool editAllowed() const;
  void clearEditRejection();
  void pointPlayerAtCurrentFile();
  void releasePlayer();
  void attachAudioOutputIfPresent();
  void onAudioOutputsChanged();
  void resetSpectrum();
  void updateSpectrumTimer();
  void onTapBuffer(const QAudioBuffer& buffer, quint64 generation);
  void publishSpectrum();
  sonmill::TagFacts tagFacts() const;
  QVariantMap filenameAnswer() const;
  QVariantMap writeReview(bool cdgPair) const;
  QString writeReviewRowText(const QString& key, bool after) const;
  bool refuseUnreviewedSave();
  // Stores a validated lyric or chapter list under `key`.
  bool stageRecords(const QString& key, const QVariantList& records, const QVariantMap& verdict,
                    const QString& refusedStatus, const QString& stagedStatus);
  bool editablePicture(qsizetype index) const;
  void startArtworkImport(int index, const QString& path, const QString& runningStatus);
  bool structureCheckCoversCurrentFile() const;
  void startMp4Copy(const QString& kind, const QString& runningStatus, const sonmill::CopyEngine& engine,
                    const QVariantMap& request, const QUrl& destination);

  // Conversion reviews (their staging belongs to the review features).
  QVariantMap dffNativeReport_;
  QVariantMap dffNativeDraftSnapshot_;
  QString dffNativeAction_;
  bool dffNativeReviewed_ = false;
  QVariantMap secondaryReport_;
  QVariantMap secondaryPlan_;
  QVariantMap secondaryDraftSnapshot_;
  QVariantMap settings_;
  QString lastBackupPath_;
  QString writeReviewPath_;
  QVariantMap writeReviewDrafts_;
  kolo::qtquick::KoloDecodedAudioTap* bufferOutput_ = nullptr;
  sonmill::SpectrumAnalyzer spectrumAnalyzer_;
  QMetaObject::Connection tapConnection_;
  quint64 spectrumGeneration_ = 0;
  QTimer spectrumTimer_;
  QVariantList bands_;
  bool visualizerVisible_ = true;
  bool spectrumAvailable_ = false;
  bool spectrumPending_ = false;
  QString filenameFormat_ = QStringLiteral("%a - %t");
  QStringList filenameFormats_;
  bool useSettings_ = true;
  // The current file, mirroring its snapshot.
  QString filePath_;
  QVariantMap loadedFields_;
  QByteArray fileIdentity_;
  qint64 fileSize_ = 0;
  qint64 audioOffset_ = 0;
  int id3v2Version_ = 0;
  QString containerFormat_;
  QString tagKind_;
  QByteArray auxiliaryBytes_;
  QVariantMap technical_;
  QVariantMap originalMetadata_;
  QByteArray tagBytes_;
  QByteArray secondaryTagBytes_;
  QVariantMap drafts_;
  QVariantMap draftsBeforeRepair_;
  QVariantMap stagedRepairReview_;
  QVariantMap lyricImport_;
  QVariantMap compatibilityReport_;
  QVariantMap compatibilityPlan_;
  QVariantMap compatibilityDraftSnapshot_;
  QByteArray compatibilityReviewBytes_;
  QSet<qint64> reviewedPages_;
  int pendingArtworkIndex_ = -1;
  bool jobRunning_ = false;
  bool externalBusy_ = false;
  bool audioEditsPending_ = false;
  QString changeKind_;
  bool processedPreview_ = false;
  QString status_ = QStringLiteral("Open audio to get started.");
  QString error_;
  QString playbackError_;
  sonmill::PendingAction pendingAction_ = sonmill::PendingAction::None;
  QString pendingPath_;
  QStringList fileList_;
  QStringList pendingFiles_;
  QStringList filesAwaitingOpen_;
  QVariantMap structureCheck_;
  sonmill::CancelFlagRef cancelFlag_;
  QFutureWatcher<sonmill::FileResult> jobWatcher_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audioOutput_ = nullptr;
  QMediaDevices* mediaDevices_ = nullptr;
  sonmill::DocumentEngines engines_;
};
