#include "worker/tag_staging.h"

#include "media/regular_file.h"
#include "worker/chapter_edits.h"
#include "worker/conversion_reviews.h"
#include "worker/field_keys.h"
#include "worker/publish_file.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"
#include "worker/value_preservation.h"

namespace sonmill {
namespace {

constexpr qint64 kBlock = 1048576;

QString errorOf(const kolo::json::Value& report) {
  return report.is_object() && report.contains("error") && report["error"].is_string()
             ? QString::fromStdString(report["error"].get<std::string>())
             : QString();
}

bool isOk(const kolo::json::Value& report) { return report.is_object() && report.value("ok", false) == true; }

}  // namespace

bool admitTagWrite(const FileSnapshot& snapshot, const QVariantMap& draft, const CancelFlagRef& cancel, QString& label,
                   FileResult& failure) {
  QString refusal;
  label = elementaryFormatLabel(snapshot.path);
  if (cancelRequested(cancel)) {
    failure.setOutcome(kCancelledMessage, true);
    return false;
  }
  refusal = admitSource(snapshot.path);
  if (refusal.isEmpty() && !label.isEmpty() && label != snapshot.formatLabel)
    refusal = QStringLiteral("Source format identity changed. Reopen the file.");
  if (refusal.isEmpty() && (draft.contains(kId3Key) || draft.contains(kId3v1Key)) && label.isEmpty())
    refusal = QStringLiteral("Conversion requires a leading ID3 audio file.");
  failure.setOutcome(refusal, false);
  return refusal.isEmpty();
}

bool planTagStaging(const kolo::core::RegularFile& source, const FileSnapshot& snapshot, const QVariantMap& draft,
                    bool preventEmptyWrite, const CancelFlagRef& cancel, TagStagingPlan& plan, FileResult& failure) {
  const auto refuse = [&](const QString& text, bool cancelled = false) {
    failure.setOutcome(text, cancelled);
    return false;
  };
  const TagReply planned = reviewConversionState(source, plan.leading, &draft, plan.audioOffset);
  if (!isOk(planned.report)) return refuse(errorOf(planned.report));
  plan.newTag = planned.tag;

  const TagReply inspection = inspectLeadingTag(plan.newTag);
  const QVariantMap expected = draft.contains(kId3Key) ? projectDraftFields(planned.report) : draft;
  plan.newFields = projectDraftFields(inspection.report);
  plan.inspection = toVariantMap(inspection.report);
  QString sentence;
  if (!isOk(inspection.report) ||
      !checkValuePreservation(expected, plan.newFields, snapshot.formatLabel, sentence, plan.inspection))
    return refuse(sentence.isEmpty() ? QStringLiteral("Metadata readback failed.") : sentence);

  FileSnapshot staged = snapshot;
  staged.audioOffset = plan.newTag.size();
  staged.originalMetadata = plan.inspection;
  if (!verifyStagedChapters(snapshot, draft, staged, cancel, sentence)) return refuse(sentence, cancelRequested(cancel));
  plan.chapters = snapshot.originalMetadata.value("chapterRecordCount").toLongLong() > 0 ||
                  !draft.value(kChaptersKey).toList().isEmpty();
  if (preventEmptyWrite && allEditableFieldsBlank(expected))
    return refuse(QStringLiteral("Clearing every standard field is blocked by Settings."));

  plan.id3v1 = draft.contains(kId3v1Key);
  const TagReply trailer = reviewId3v1Trailer(snapshot.secondaryTagBytes);
  plan.drop = plan.id3v1 && trailer.report.value("present", false) == true ? 128 : 0;
  if (plan.id3v1) {
    const TagReply secondary = secondaryTagReview(plan.leading, snapshot.secondaryTagBytes, draft);
    plan.newSecondary = secondary.tag;
    const QByteArray approved = Sha256::hash(plan.newTag + plan.newSecondary).toHex();
    if (!isOk(secondary.report) || secondary.report.value("ready", false) != true ||
        approved != draft.value(kId3v1ExpectedKey).toString().toUtf8())
      return refuse(QStringLiteral("Secondary tag no longer matches its approved draft. Review again."));
  }
  return true;
}

AudioCopyStop streamAudio(const kolo::core::RegularFile& source, const FileSnapshot& snapshot,
                          const TagStagingPlan& plan, const CopyTarget& target, StagingFile* backup,
                          Sha256& sourceDigest, Sha256& outputDigest, const CancelFlagRef& cancel, qint64& readTotal) {
  const qint64 audioBytes = snapshot.size - plan.audioOffset;
  const qint64 keptBytes = audioBytes - plan.drop;
  QByteArray block(kBlock, Qt::Uninitialized);
  readTotal = 0;
  for (;;) {
    if (cancelRequested(cancel)) return AudioCopyStop::Cancelled;
    const int64_t got =
        source.readAt(static_cast<uint64_t>(plan.audioOffset + readTotal),
                      std::span<uint8_t>(reinterpret_cast<uint8_t*>(block.data()), static_cast<size_t>(block.size())));
    if (got < 0) return AudioCopyStop::Unreadable;
    if (got == 0) return AudioCopyStop::Done;
    if (readTotal + got > audioBytes) return AudioCopyStop::Overrun;
    const QByteArrayView chunk(block.constData(), got);
    const qint64 keep = std::clamp<qint64>(keptBytes - readTotal, 0, got);
    if (!target.write(chunk.first(keep))) return AudioCopyStop::TargetFailed;
    outputDigest.add(chunk.first(keep));
    if (backup && !backup->write(chunk)) return AudioCopyStop::BackupFailed;
    sourceDigest.add(chunk);
    readTotal += got;
  }
}

FileSnapshot writtenMp3Snapshot(const FileSnapshot& source, const TagStagingPlan& plan, const QByteArray& identity) {
  FileSnapshot written;
  written.path = source.path;
  written.fields = plan.newFields;
  written.identity = identity;
  written.size = plan.newTag.size() + (source.size - plan.audioOffset - plan.drop) +
                 (plan.id3v1 ? plan.newSecondary.size() : 0);
  written.audioOffset = plan.newTag.size();
  written.id3v2Version = plan.newTag.size() > 3 ? static_cast<uint8_t>(plan.newTag[3]) : 0;
  written.formatLabel = source.formatLabel;
  written.technical = source.technical;
  written.tagBytes = plan.newTag;
  written.secondaryTagBytes = plan.id3v1 ? plan.newSecondary : source.secondaryTagBytes;
  written.originalMetadata = plan.inspection;
  written.originalMetadata.insert("id3v1", toVariantMap(reviewId3v1Trailer(written.secondaryTagBytes).report));
  return written;
}

}  // namespace sonmill
