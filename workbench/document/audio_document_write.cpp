// Writing the drafts into the current file after a review, and saving them
// as a new copy.
#include "document/audio_document.h"
#include "document/field_drafts.h"
#include "document/write_review.h"
#include "worker/field_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSettings>

#include <algorithm>

namespace {

constexpr qsizetype kRememberedTemplates = 20;
constexpr qsizetype kListedTemplates = 28;
constexpr qsizetype kBuiltInTemplates = 8;

QVariantList customValues(const QVariantList& rows, const QString& name) {
  QVariantList values;
  for (const QVariant& row : rows) {
    const QVariantMap record = row.toMap();
    if (record.value("key").toString() == name) values.append(record.value("values").toList());
  }
  return values;
}

}  // namespace

void AudioDocument::requestWriteMetadata() {
  if (!loaded() || busy()) return;
  if (!dirty() || !metadataSaveAllowed()) return;
  if (settings_.value("preventEmptyWrite").toBool()) {
    const QVariantMap current = fields();
    const bool allBlank = std::all_of(sonmill::editableFieldKeys().begin(), sonmill::editableFieldKeys().end(),
                                      [&](const QString& key) { return current.value(key).toString().trimmed().isEmpty(); });
    if (allBlank) {
      setStatus(QStringLiteral("Write blocked."), QStringLiteral("Clearing every standard field is blocked in Settings."));
      return;
    }
  }
  writeReviewPath_ = filePath_;
  writeReviewDrafts_ = drafts_;
  const bool cdgPair = sonmill::pairedCdgExists(filePath_);
  const bool confirm = metadataFrozen() || settings_.value("confirmWrite").toBool() ||
                       (cdgPair && settings_.value("warnCdg").toBool());
  if (!confirm) {
    confirmWriteMetadata();
    return;
  }
  emit writeConfirmationRequested(writeReview(cdgPair));
}

void AudioDocument::cancelWriteMetadata() {
  writeReviewPath_.clear();
  writeReviewDrafts_.clear();
}

QVariantMap AudioDocument::writeReview(bool cdgPair) const {
  const QString style = metadataDetails().value("customNameStyle").toString();
  QVariantList rows;
  for (const QString& key : modifiedFields()) {
    QString label = sonmill::writeReviewLabel(key, style);
    QString before, after;
    if (key == sonmill::kDffKey) {
      label = QStringLiteral("Native DFF title / artist");
      before = sonmill::dffNativeReviewText(originalMetadata_.value("nativeDff").toMap());
      after = sonmill::dffNativeReviewText(
                  dffNativeReport_.value("target").toMap().value("nativeDff").toMap()) +
              QStringLiteral("\nChoice: ") + dffNativeAction_;
    } else if (key == sonmill::kId3v1Key) {
      label = QStringLiteral("Trailing ID3v1");
      before = sonmill::id3v1ReviewText(originalMetadata_.value("id3v1").toMap());
      after = sonmill::id3v1ReviewText(secondaryReport_.value("target").toMap());
    } else if (key == sonmill::kChapterRepairKey) {
      before = QStringLiteral("Original chapter records and contents");
      after = sonmill::chapterRepairReviewText(
          stagedRepairReview_.value("removed").toList(),
          drafts_.value(sonmill::kChapterRepairKey).toMap().value("rebuildContents").toBool());
    } else if (key == sonmill::kId3Key) {
      label = QStringLiteral("ID3 compatibility");
      before = QStringLiteral("ID3v2.%1").arg(id3v2Version_ == 0 ? 4 : id3v2Version_);
      after = sonmill::compatibilityReviewText({compatibilityPlan_.value("version").toInt(), compatibilityReport_,
                                                compatibilityReviewedCount(), legacyConversionRequired()});
    } else {
      before = writeReviewRowText(key, false);
      after = writeReviewRowText(key, true);
    }
    rows.append(sonmill::writeReviewRow(key, label, before, after));
  }
  const QFileInfo file(filePath_);
  return {{"fileName", file.fileName()},
          {"folder", sonmill::homeShortenedFolder(file.absolutePath(), QDir::homePath())},
          {"path", filePath_},
          {"changes", rows},
          {"backup", settings_.value("backupBeforeWrite", false).toBool()},
          {"cdgReminder", cdgPair && settings_.value("warnCdg").toBool()}};
}

QString AudioDocument::writeReviewRowText(const QString& key, bool after) const {
  const QVariantMap side = after ? fields() : loadedFields_;
  if (key.startsWith(QStringLiteral("custom:"))) {
    const QString name = key.mid(7);
    QVariantList values;
    if (!after)
      values = customValues(originalMetadata_.value("custom").toList(), name);
    else if (compatibilityStaged())
      values = customValues(customFields(), name);
    else
      values = drafts_.value(sonmill::kCustomKey).toMap().value(name).toList();
    return sonmill::valuesReviewText(values);
  }
  if (key == sonmill::kChaptersKey) return sonmill::chaptersReviewText(side.value(key).toList());
  if (key == sonmill::kLyricsKey) return sonmill::lyricsReviewText(side.value(key).toList());
  if (key == sonmill::kArtworkKey) return sonmill::artworkReviewText(side.value(key).toList());
  const QVariantList values =
      after ? fieldValues(key) : originalMetadata_.value("multiple").toMap().value(key).toList();
  if (values.size() > 1 || drafts_.value(sonmill::kValuesKey).toMap().contains(key))
    return sonmill::valuesReviewText(values);
  return side.value(key).toString();
}

void AudioDocument::confirmWriteMetadata() {
  if (busy() || !loaded() || !dirty()) return;
  if (writeReviewPath_ != filePath_ || writeReviewDrafts_ != drafts_) {
    cancelWriteMetadata();
    setStatus(QStringLiteral("Review metadata again before writing."), {});
    return;
  }
  cancelWriteMetadata();
  // The player must not hold the file open while it is replaced.
  releasePlayer();
  resetSpectrum();
  const sonmill::FileSnapshot snapshot = fileSnapshot();
  const QVariantMap drafts = drafts_;
  sonmill::WriteOptions options;
  options.backupBeforeWrite = settings_.value("backupBeforeWrite", false).toBool();
  options.preserveModifiedTime = settings_.value("preserveModifiedTime", false).toBool();
  options.verifyAfterWrite = settings_.value("verifyAfterWrite", false).toBool();
  options.preventEmptyWrite = settings_.value("preventEmptyWrite", false).toBool();
  const auto write = engines_.writeMetadata;
  startJob(QStringLiteral("write"), QStringLiteral("Preparing a protected metadata write…"),
           [write, snapshot, drafts, options](const sonmill::CancelFlagRef& cancel) {
             return write(snapshot, drafts, options, cancel);
           });
}

bool AudioDocument::refuseUnreviewedSave() {
  if (metadataSaveAllowed()) return false;
  setStatus(containerFormat_ == "Dff" ? QStringLiteral("Review and apply the DFF native text choice before saving.")
                                      : QStringLiteral("Review and apply Compatibility before saving this tag."),
            {});
  return true;
}

void AudioDocument::saveCopy(const QUrl& destination) {
  if (busy() || !loaded() || refuseUnreviewedSave()) return;
  if (!destination.isLocalFile()) {
    setStatus(QStringLiteral("Choose a local destination."), {});
    return;
  }
  player_->stop();
  const sonmill::FileSnapshot snapshot = fileSnapshot();
  const QVariantMap drafts = drafts_;
  const QString path = destination.toLocalFile();
  const auto save = engines_.saveMetadataCopy;
  startJob(QStringLiteral("save"), QStringLiteral("Saving a new copy…"),
           [save, snapshot, drafts, path](const sonmill::CancelFlagRef& cancel) {
             return save(snapshot, drafts, path, cancel);
           });
}

void AudioDocument::requestSaveFilenameAs() {
  if (!loaded() || busy() || refuseUnreviewedSave()) return;
  const QVariantMap answer = filenameAnswer();
  if (!answer.value("ok").toBool()) {
    setStatus(QStringLiteral("Check the filename format."), answer.value("error").toString());
    return;
  }
  if (useSettings_) {
    QSettings store;
    store.setValue("filename/format", filenameFormat_);
    QStringList remembered = store.value("filename/customFormats").toStringList();
    remembered.removeAll(filenameFormat_);
    remembered.prepend(filenameFormat_);
    store.setValue("filename/customFormats", remembered.mid(0, kRememberedTemplates));
    if (!filenameFormats_.contains(filenameFormat_)) {
      filenameFormats_.append(filenameFormat_);
      if (filenameFormats_.size() > kListedTemplates) filenameFormats_.removeAt(kBuiltInTemplates);
    }
    emit filenameChanged();
  }
  emit saveFilenameAsRequested(
      QUrl::fromLocalFile(QFileInfo(filePath_).dir().filePath(answer.value("filename").toString())));
}

QUrl AudioDocument::suggestedCopyUrl() const {
  const QFileInfo file(filePath_);
  const QDir folder = file.dir();
  const QString base = file.completeBaseName();
  const QString suffix = file.suffix();
  QString candidate = folder.filePath(base + " - edited." + suffix);
  for (qint64 n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
    candidate = folder.filePath(base + " - edited " + QString::number(n) + "." + suffix);
  return QUrl::fromLocalFile(candidate);
}
