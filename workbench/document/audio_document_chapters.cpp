// Chapter records of the draft, the structure check of any audio file, and
// the reviewed chapter repair of the open file.
#include "document/audio_document.h"
#include "worker/chapter_edits.h"
#include "worker/field_keys.h"

namespace {

const QString kRepairBlocked =
    QStringLiteral("Finish or revert the current metadata or chapter review before preparing a repair.");

QVariantMap refusal(const QString& error) { return {{"ok", false}, {"error", error}}; }

// The window's true, not a text or number that converts to it.
bool isTrue(const QVariant& value) { return value.typeId() == QMetaType::Bool && value.toBool(); }

}  // namespace

QVariantList AudioDocument::chapters() const { return fields().value(sonmill::kChaptersKey).toList(); }

bool AudioDocument::chaptersWritable() const {
  return loaded() && !conversionLocksMetadata() && !chapterRepairStaged() &&
         originalMetadata_.value("chaptersWritable").toBool();
}

bool AudioDocument::setChapters(const QVariantList& records) {
  if (busy() || !chaptersWritable()) return false;
  return stageRecords(sonmill::kChaptersKey, records, sonmill::chapterEditState(fileSnapshot(), records),
                      QStringLiteral("Chapters were not changed."),
                      QStringLiteral("Chapters staged. Review before Write Metadata or Save Copy."));
}

void AudioDocument::checkFileStructure(const QUrl& url) {
  if (busy() || !url.isLocalFile()) return;
  structureCheck_.clear();
  emit structureCheckChanged();
  const QString path = url.toLocalFile();
  const auto check = engines_.checkFileStructure;
  startJob(QStringLiteral("structure-check"), QStringLiteral("Checking file structure and complete audio decode…"),
           [check, path](const sonmill::CancelFlagRef& cancel) { return check(path, cancel); });
}

void AudioDocument::checkCurrentFileStructure() {
  checkFileStructure(loaded() ? QUrl::fromLocalFile(filePath_) : QUrl());
}

bool AudioDocument::structureCheckCoversCurrentFile() const {
  return structureCheck_.value("path").toString() == filePath_ &&
         structureCheck_.value("sourceSha256").toString() == QString::fromLatin1(fileIdentity_.toHex()) &&
         structureCheck_.value("container").toMap().value("status").toString() == "passed" &&
         structureCheck_.value("audioDecode").toMap().value("status").toString() == "passed" &&
         structureCheck_.value("metadata").toMap().value("status").toString() == "admitted";
}

QVariantMap AudioDocument::reviewChapterRepair(const QVariantList& removals, bool rebuildContents) const {
  if (!loaded() || busy() || conversionLocksMetadata() || chapterRepairStaged() ||
      drafts_.value(sonmill::kChaptersKey) != loadedFields_.value(sonmill::kChaptersKey))
    return refusal(kRepairBlocked);
  if (removals.isEmpty() && !rebuildContents)
    return refusal(QStringLiteral("Select a record to remove or choose to rebuild contents."));
  if (!structureCheckCoversCurrentFile())
    return refusal(QStringLiteral(
        "Complete current-file metadata, container, stream and audio checks must pass before chapter repair."));
  QVariantMap review = sonmill::reviewChapterRepair(fileSnapshot(), removals, rebuildContents);
  if (review.value("ok").toBool()) {
    review.insert("sourcePath", filePath_);
    review.insert("sourceSha256", QString::fromLatin1(fileIdentity_.toHex()));
    review.insert("draftFields", drafts_);
  }
  return review;
}

bool AudioDocument::stageChapterRepair(const QVariantMap& review) {
  if (!isTrue(review.value("acknowledged")) || !isTrue(review.value("ok"))) return false;
  const QVariantMap request = review.value("request").toMap();
  if (review.value("sourcePath").toString() != filePath_ ||
      review.value("sourceSha256").toString() != QString::fromLatin1(fileIdentity_.toHex()) ||
      review.value("draftFields").toMap() != drafts_) {
    setStatus(QStringLiteral("Chapter repair review expired."),
              QStringLiteral("Reopen the repair review for the current file and draft."));
    return false;
  }
  const QVariantMap fresh =
      reviewChapterRepair(request.value("remove").toList(), request.value("rebuildContents").toBool());
  const bool same = fresh.value("ok").toBool() && fresh.value("request") == review.value("request") &&
                    fresh.value("records") == review.value("records") &&
                    fresh.value("removed") == review.value("removed");
  if (!same) {
    setStatus(QStringLiteral("Chapter repair was not staged."),
              fresh.contains("error") ? fresh.value("error").toString()
                                      : QStringLiteral("The reviewed plan changed. Review again."));
    return false;
  }
  draftsBeforeRepair_ = drafts_;
  stagedRepairReview_ = fresh;
  // The fresh request equals the reviewed one and keeps the engine's own value types.
  QVariantMap staged = fresh.value("request").toMap();
  staged.insert("reviewed", true);
  drafts_.insert(sonmill::kChapterRepairKey, staged);
  drafts_.insert(sonmill::kChaptersKey, fresh.value("records"));
  clearEditRejection();
  discardDffNativeReview();
  emit fieldsChanged();
  setStatus(QStringLiteral("Chapter repair staged. Review the complete target before saving or writing."), {});
  return true;
}

void AudioDocument::clearChapterRepair() {
  if (busy() || !chapterRepairStaged()) return;
  if (dffNativeStaged()) {
    setStatus(QStringLiteral("Clear DFF native review first."), {});
    return;
  }
  drafts_ = draftsBeforeRepair_;
  draftsBeforeRepair_.clear();
  stagedRepairReview_.clear();
  discardDffNativeReview();
  emit fieldsChanged();
  setStatus(QStringLiteral("Chapter repair cleared; earlier metadata edits retained."), {});
}
