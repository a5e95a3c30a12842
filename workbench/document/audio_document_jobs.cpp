// The document's background jobs: one at a time on the global pool, each
// with its own cancel flag, completed on the GUI thread by finishJob.
#include "document/artwork_merge.h"
#include "document/audio_document.h"
#include "worker/field_keys.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

using sonmill::FileResult;

namespace {

bool isChapterCopyKind(const QString& kind) {
  return kind == "mp4-chapter-repair-copy" || kind == "mp4-chapter-track-copy" || kind == "mp4-chapter-title-copy" ||
         kind == "mp4-chapter-edit-copy";
}

QString chapterCopyStatus(const QString& kind) {
  if (kind == "mp4-chapter-repair-copy")
    return QStringLiteral("Rebuilt MP4 chapter-list copy saved. The original file is unchanged: ");
  if (kind == "mp4-chapter-track-copy")
    return QStringLiteral("Rebuilt MP4 chapter text-track copy saved. The original file is unchanged: ");
  if (kind == "mp4-chapter-title-copy")
    return QStringLiteral("Edited MP4 chapter-title copy saved. The original file is unchanged: ");
  return QStringLiteral("Edited MP4 chapter copy saved. The original file and its media bytes are unchanged: ");
}

// An engine that throws still ends its job with exactly one result.
FileResult runContained(const std::function<FileResult(const sonmill::CancelFlagRef&)>& body,
                        const sonmill::CancelFlagRef& cancel) {
  try {
    return body(cancel);
  } catch (...) {
    return FileResult::failure(QStringLiteral("The operation stopped unexpectedly. Files were preserved."));
  }
}

}  // namespace

bool AudioDocument::startJob(const QString& kind, const QString& runningStatus,
                             std::function<FileResult(const sonmill::CancelFlagRef&)> body) {
  if (busy()) return false;
  cancelFlag_ = std::make_shared<sonmill::JobCancelFlag>(false);
  beginJob(kind);
  setStatus(runningStatus, {});
  const sonmill::CancelFlagRef cancel = cancelFlag_;
  jobWatcher_.setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                          [body = std::move(body), cancel] { return runContained(body, cancel); }));
  return true;
}

void AudioDocument::beginJob(const QString& kind) {
  jobRunning_ = true;
  emit busyChanged();
  disconnect(&jobWatcher_, nullptr, this, nullptr);
  connect(&jobWatcher_, &QFutureWatcher<FileResult>::finished, this, [this, kind] { finishJob(kind); });
}

void AudioDocument::cancelOperation() {
  if (jobRunning_ && cancelFlag_) cancelFlag_->exchange(true);
}

void AudioDocument::setStatus(const QString& status, const QString& error) {
  status_ = status;
  error_ = error;
  emit statusChanged();
}

void AudioDocument::finishJob(const QString& kind) {
  const FileResult result = jobWatcher_.future().resultCount() > 0
                                ? jobWatcher_.future().result()
                                : FileResult::failure(QStringLiteral("The operation stopped unexpectedly."));
  jobRunning_ = false;
  emit busyChanged();
  if (kind != "structure-check" && !isChapterCopyKind(kind)) lastBackupPath_ = result.backupPath;

  if (result.ok) {
    if (!applySuccess(kind, result)) {
      // The artwork merge refused the picture: nothing changed, yet the
      // pending action goes on as after a success.
      emit operationFinished(kind, false);
      continuePending();
      return;
    }
  } else {
    pendingArtworkIndex_ = -1;
    setStatus(result.cancelled ? QStringLiteral("Cancelled. Files were preserved.")
                               : QStringLiteral("Could not %1 the file.").arg(kind),
              result.message);
    filesAwaitingOpen_.clear();
    if (kind == "write") {
      releasePlayer();
      pointPlayerAtCurrentFile();
    }
  }
  emit operationFinished(kind, result.ok);
  if (pendingAction_ == sonmill::PendingAction::None) return;
  if (result.ok || result.cancelled)
    continuePending();
  else
    dropPending();
}

bool AudioDocument::applySuccess(const QString& kind, const FileResult& result) {
  changeKind_ = kind;
  if (kind == "open") {
    applySnapshot(result.snapshot);
    if (legacyConversionRequired())
      setStatus(QStringLiteral("Original tag is read only. Review Compatibility before saving or editing."), {});
    else if (originalMetadata_.value("sourceReadOnly").toBool())
      setStatus(QStringLiteral("Metadata is read only. An unchanged Save Copy keeps exact tag bytes."), {});
    else
      setStatus(QStringLiteral("Ready to edit."), {});
  } else if (kind == "write") {
    applySnapshot(result.snapshot);
    setStatus(lastBackupPath_.isEmpty()
                  ? QStringLiteral("Metadata written to the current file.")
                  : QStringLiteral("Metadata written. Original backup: %1").arg(QFileInfo(lastBackupPath_).fileName()),
              {});
  } else if (kind == "save") {
    applySnapshot(result.snapshot);
    setStatus(QStringLiteral("Saved a new copy. The original was preserved."), {});
  } else if (kind == "structure-check" || isChapterCopyKind(kind)) {
    structureCheck_ = result.structureReport;
    emit structureCheckChanged();
    setStatus(kind == "structure-check" ? QStringLiteral("Structure check complete. Review its scope and findings.")
                                        : chapterCopyStatus(kind) + result.outputPath,
              {});
  } else if (kind == "lyrics-import") {
    lyricImport_ = result.lyricImport;
    emit lyricImportChanged();
    setStatus(QStringLiteral("Review LRC headers and timestamp offsets before adding lyrics."), {});
  } else if (kind == "lyrics-export") {
    setStatus(QStringLiteral("Lyrics exported to ") + result.outputPath, {});
  } else if (kind == "dff-native") {
    dffNativeReport_ = result.review;
    emit dffNativeChanged();
    setStatus(QStringLiteral("Review native title and artist, then apply the choice to your draft."), {});
  } else if (kind == "secondary") {
    secondaryReport_ = result.review;
    emit secondaryChanged();
    setStatus(secondaryReport_.value("ready").toBool()
                  ? QStringLiteral("Review the resulting trailing values, then apply to draft.")
                  : QStringLiteral("Resolve each ID3v1 limit explicitly, then review again."),
              {});
  } else if (kind == "compatibility") {
    compatibilityReport_ = result.review;
    compatibilityReviewBytes_ = result.reviewBytes;
    emit compatibilityChanged();
    setStatus(compatibilityReport_.value("ready").toBool()
                  ? QStringLiteral("Conversion ready for page review. Apply to draft when reviewed.")
                  : QStringLiteral("Choose how to handle each conversion issue."),
              {});
  } else if (kind == "artwork-import") {
    const int replaced = pendingArtworkIndex_;
    pendingArtworkIndex_ = -1;
    const sonmill::ArtworkMerge merge = sonmill::mergeArtwork(drafts_.value(sonmill::kArtworkKey).toList(), result.item,
                                                              replaced, containerFormat_, tagKind_);
    if (!merge.accepted) {
      setStatus(merge.status, {});
      return false;
    }
    drafts_.insert(sonmill::kArtworkKey, merge.artwork);
    emit fieldsChanged();
    setStatus(merge.status, {});
  } else if (kind == "artwork-extract") {
    setStatus(QStringLiteral("Artwork extracted to ") + result.outputPath, {});
  }
  return true;
}
