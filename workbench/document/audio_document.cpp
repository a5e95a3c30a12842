#include "document/audio_document.h"

#include "decoded_audio/decoded_audio_tap.h"
#include "document/document_settings.h"
#include "document/file_list.h"
#include "worker/field_keys.h"

#include <QAudioBuffer>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSettings>

using sonmill::PendingAction;

namespace {

constexpr qsizetype kMaxTemplateBytes = 512;
constexpr qsizetype kStoredTemplatesRead = 20;

}  // namespace

AudioDocument::AudioDocument(QObject* parent, bool useSettings, sonmill::DocumentEngines engines)
    : QObject(parent), useSettings_(useSettings), engines_(std::move(engines)) {
  filenameFormats_ = {"%a - %t",      "%t - %a",           "%n - %a - %t",  "%a - %l - %n - %t",
                      "%a - %t (%y)", "%artist% - %title%", "%a - %t [%p]", "[%p] %a - %t"};
  if (useSettings_) {
    const QSettings store;
    const QString format = store.value("filename/format").toString();
    if (!format.isEmpty() && format.toUtf8().size() <= kMaxTemplateBytes) filenameFormat_ = format;
    const QStringList custom = store.value("filename/customFormats").toStringList().mid(0, kStoredTemplatesRead);
    for (const QString& entry : custom)
      if (!entry.isEmpty() && entry.toUtf8().size() <= kMaxTemplateBytes && !filenameFormats_.contains(entry))
        filenameFormats_.append(entry);
  }
  settings_ = useSettings_ ? sonmill::readDocumentSettings() : defaultSettings();

  player_ = new QMediaPlayer(this);
  audioOutput_ = new QAudioOutput(this);
  mediaDevices_ = new QMediaDevices(this);
  bufferOutput_ = new kolo::qtquick::KoloDecodedAudioTap(this);

  spectrumTimer_.setInterval(34);
  connect(&spectrumTimer_, &QTimer::timeout, this, &AudioDocument::publishSpectrum);
  bufferOutput_->attach(player_);
  resetSpectrum();

  connect(player_, &QMediaPlayer::seekableChanged, this, &AudioDocument::transportChanged);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, &AudioDocument::transportChanged);
  connect(player_, &QMediaPlayer::positionChanged, this, &AudioDocument::transportChanged);
  connect(player_, &QMediaPlayer::durationChanged, this, &AudioDocument::transportChanged);
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] {
    emit transportChanged();
    updateSpectrumTimer();
  });
  connect(this, &AudioDocument::fieldsChanged, this, &AudioDocument::filenameChanged);
  connect(this, &AudioDocument::fieldsChanged, this, &AudioDocument::onFieldsChanged);
  connect(this, &AudioDocument::documentChanged, this, &AudioDocument::filenameChanged);
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
    playbackError_ = player_->errorString();
    emit transportChanged();
  });
  connect(mediaDevices_, &QMediaDevices::audioOutputsChanged, this, &AudioDocument::onAudioOutputsChanged);

  audioOutput_->setVolume(static_cast<float>(settings_.value("defaultVolume").toInt() / 100.0));
  attachAudioOutputIfPresent();
}

AudioDocument::~AudioDocument() {
  if (cancelFlag_) cancelFlag_->exchange(true);
  disconnect(&jobWatcher_, nullptr, this, nullptr);
  jobWatcher_.waitForFinished();
  player_->stop();
  bufferOutput_->detach();
  spectrumTimer_.stop();
}

// ---- file list -------------------------------------------------------------

void AudioDocument::requestFiles(const QVariantList& urls, bool append) {
  if (busy() || urls.isEmpty()) return;
  const sonmill::FileSelection selection = sonmill::chooseAudioFiles(urls);
  if (!selection.ok) {
    setStatus(selection.status, selection.error);
    return;
  }
  const auto candidate = sonmill::candidateFileList(fileList_, selection.chosen, append);
  if (!candidate) {
    setStatus(sonmill::kFileListLimitStatus, {});
    return;
  }
  const QString first = selection.chosen.first();
  if (loaded() && first == filePath_ && pendingAction_ == PendingAction::None) {
    fileList_ = *candidate;
    emit filesChanged();
    return;
  }
  pendingFiles_ = *candidate;
  pendingPath_ = first;
  pendingAction_ = PendingAction::Open;
  continuePending();
}

void AudioDocument::requestOpen(const QUrl& path) { requestFiles({QVariant(path)}, false); }

void AudioDocument::selectFile(int index) {
  if (busy() || index < 0 || index >= fileList_.size() || index == currentFileIndex()) return;
  pendingFiles_ = fileList_;
  pendingPath_ = fileList_.at(index);
  pendingAction_ = PendingAction::Open;
  continuePending();
}

void AudioDocument::navigateFiles(int offset) {
  const qint64 target = static_cast<qint64>(currentFileIndex()) + offset;
  if (busy() || target < 0 || target >= fileList_.size() || target == currentFileIndex()) return;
  selectFile(static_cast<int>(target));
}

QVariantList AudioDocument::files() const { return sonmill::fileRows(fileList_); }

// ---- pending actions -------------------------------------------------------

void AudioDocument::continuePending() {
  if (busy() || pendingAction_ == PendingAction::None) return;
  if (dirty() || audioEditsPending_) {
    emit unsavedChanges();
    return;
  }
  const PendingAction action = pendingAction_;
  const QString path = pendingPath_;
  pendingAction_ = PendingAction::None;
  pendingPath_.clear();
  switch (action) {
    case PendingAction::Close:
      emit closeApproved();
      break;
    case PendingAction::ExternalNavigation:
      emit externalNavigationApproved();
      break;
    case PendingAction::Open:
      filesAwaitingOpen_ = pendingFiles_;
      pendingFiles_.clear();
      startOpen(path);
      break;
    case PendingAction::None:
      break;
  }
}

void AudioDocument::requestClose() {
  pendingAction_ = PendingAction::Close;
  if (!busy()) {
    continuePending();
    return;
  }
  if (cancelFlag_) cancelFlag_->exchange(true);
  emit cancelPreparationWork();
}

void AudioDocument::requestExternalNavigation() {
  if (busy()) return;
  pendingAction_ = PendingAction::ExternalNavigation;
  continuePending();
}

void AudioDocument::resolvePending(const QString& action) {
  if (busy()) return;
  if (action == "discard") {
    if (loaded()) discardEdits();
    continuePending();
  } else if (action == "save") {
    emit saveCopyRequested();
  } else {
    dropPending();
  }
}

void AudioDocument::cancelPending() { dropPending(); }

void AudioDocument::discardEdits() {
  drafts_ = loadedFields_;
  draftsBeforeRepair_.clear();
  stagedRepairReview_.clear();
  discardReviews();
  changeKind_ = QStringLiteral("revert");
  emit fieldsChanged();
  emit documentChanged();
  setStatus(QStringLiteral("Edits reverted."), {});
}

void AudioDocument::dropPending() {
  pendingAction_ = PendingAction::None;
  pendingPath_.clear();
  pendingFiles_.clear();
}

void AudioDocument::setBusy(bool busy) {
  if (externalBusy_ == busy) return;
  externalBusy_ = busy;
  emit busyChanged();
  if (!busy) continuePending();
}

void AudioDocument::setAudioEditsPending(bool pending) { audioEditsPending_ = pending; }

// ---- adopting a file -------------------------------------------------------

void AudioDocument::startOpen(const QString& path) {
  player_->stop();
  const auto read = engines_.readMetadata;
  startJob(QStringLiteral("open"), QStringLiteral("Reading metadata and checking file identity…"),
           [read, path](const sonmill::CancelFlagRef& cancel) { return read(path, cancel); });
}

void AudioDocument::applySnapshot(const sonmill::FileSnapshot& snapshot) {
  processedPreview_ = false;
  releasePlayer();
  playbackError_.clear();
  resetSpectrum();

  if (!filesAwaitingOpen_.isEmpty()) {
    fileList_ = filesAwaitingOpen_;
    filesAwaitingOpen_.clear();
  } else if (currentFileIndex() >= 0 && filePath_ != snapshot.path) {
    // A saved copy takes the original's place; a listed file of the same name
    // (deleted and reused for the copy) must not stay as a second entry.
    fileList_ = sonmill::replaceListedPath(fileList_, filePath_, snapshot.path);
    if (pendingFiles_.contains(filePath_))
      pendingFiles_ = sonmill::replaceListedPath(pendingFiles_, filePath_, snapshot.path);
  } else if (fileList_.isEmpty()) {
    fileList_ = {snapshot.path};
  }
  structureCheck_.clear();
  emit structureCheckChanged();

  filePath_ = snapshot.path;
  loadedFields_ = snapshot.fields;
  fileIdentity_ = snapshot.identity;
  fileSize_ = snapshot.size;
  audioOffset_ = snapshot.audioOffset;
  id3v2Version_ = snapshot.id3v2Version;
  containerFormat_ = snapshot.formatLabel;
  tagKind_ = snapshot.tagKind;
  auxiliaryBytes_ = snapshot.auxiliaryBytes;
  technical_ = snapshot.technical;
  originalMetadata_ = snapshot.originalMetadata;
  tagBytes_ = snapshot.tagBytes;
  secondaryTagBytes_ = snapshot.secondaryTagBytes;

  drafts_ = snapshot.fields;
  draftsBeforeRepair_.clear();
  stagedRepairReview_.clear();
  discardReviews();
  emit filesChanged();

  pointPlayerAtCurrentFile();
  emit documentChanged();
  emit fieldsChanged();
  emit transportChanged();
}

sonmill::FileSnapshot AudioDocument::fileSnapshot() const {
  return {filePath_,       loadedFields_, fileIdentity_, fileSize_,         audioOffset_,
          id3v2Version_,   containerFormat_, tagKind_,    auxiliaryBytes_,   technical_,
          originalMetadata_, tagBytes_,   secondaryTagBytes_};
}

void AudioDocument::reloadAfterBatchWrite(const sonmill::FileResult& result) {
  if (!result.ok || dirty() || result.snapshot.path != filePath_) return;
  lastBackupPath_ = result.backupPath;
  changeKind_ = QStringLiteral("batch-write");
  applySnapshot(result.snapshot);
  setStatus(QStringLiteral("Metadata written and verified by the batch editor."), {});
}

void AudioDocument::reloadAfterRename(const QMap<QString, QString>& renames) {
  if (renames.isEmpty()) return;
  for (QString& path : fileList_)
    if (renames.contains(path)) path = renames.value(path);
  if (renames.contains(filePath_)) {
    changeKind_ = QStringLiteral("rename");
    filePath_ = renames.value(filePath_);
    discardReviews();
    writeReviewPath_.clear();
    writeReviewDrafts_.clear();
    emit documentChanged();
  }
  emit filesChanged();
  setStatus(QStringLiteral("File names updated. Metadata and audio bytes were not edited."), {});
}

// ---- reviews -----------------------------------------------------------------

void AudioDocument::discardCompatibilityReview() {
  compatibilityReport_.clear();
  compatibilityPlan_.clear();
  compatibilityDraftSnapshot_.clear();
  compatibilityReviewBytes_.clear();
  reviewedPages_.clear();
  emit compatibilityChanged();
}

void AudioDocument::discardSecondaryReview() {
  secondaryReport_.clear();
  secondaryPlan_.clear();
  secondaryDraftSnapshot_.clear();
  emit secondaryChanged();
}

void AudioDocument::discardDffNativeReview() {
  dffNativeReport_.clear();
  dffNativeDraftSnapshot_.clear();
  dffNativeAction_.clear();
  dffNativeReviewed_ = false;
  emit dffNativeChanged();
}

void AudioDocument::discardReviews() {
  discardCompatibilityReview();
  discardSecondaryReview();
  discardDffNativeReview();
}

void AudioDocument::onFieldsChanged() {
  // Any edit ends every review that was not staged.
  if (!drafts_.contains(sonmill::kId3Key)) discardCompatibilityReview();
  if (!drafts_.contains(sonmill::kId3v1Key)) discardSecondaryReview();
  if (!drafts_.contains(sonmill::kDffKey)) discardDffNativeReview();
}

void AudioDocument::setFilenameFormat(const QString& format) {
  if (format == filenameFormat_) return;
  filenameFormat_ = format;
  emit filenameChanged();
}
