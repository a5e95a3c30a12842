// The three conversion reviews: a plan goes to a job, the report is reviewed,
// and only a complete review of the current draft is staged with its hash.
#include "document/audio_document.h"
#include "document/conversion_gates.h"
#include "worker/field_keys.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"

bool AudioDocument::compatibilityAvailable() const {
  return loaded() && sonmill::isElementaryFrameFormat(containerFormat_) && !drafts_.contains(sonmill::kId3v1Key);
}

bool AudioDocument::compatibilityCanStage() const {
  return !busy() && !compatibilityStaged() && compatibilityDraftSnapshot_ == drafts_ &&
         compatibilityReport_.value("ready").toBool() &&
         compatibilityReport_.value("limitedConversions").toLongLong() == 0 && !compatibilityReviewBytes_.isEmpty() &&
         reviewedPages_.size() == sonmill::compatibilityPageCount(compatibilityReport_);
}

bool AudioDocument::compatibilityPageReviewed() const {
  return reviewedPages_.contains(compatibilityReport_.value("page", 0).toLongLong());
}

void AudioDocument::previewCompatibility(const QVariantMap& plan) {
  if (busy() || !loaded() || !sonmill::isElementaryFrameFormat(containerFormat_) ||
      drafts_.contains(sonmill::kId3v1Key) || compatibilityStaged())
    return;
  const QVariantMap reviewed = sonmill::compatibilityPlanWithoutPage(plan);
  if (reviewed != compatibilityPlan_ || compatibilityDraftSnapshot_ != drafts_) reviewedPages_.clear();
  compatibilityPlan_ = reviewed;
  compatibilityDraftSnapshot_ = drafts_;
  const sonmill::FileSnapshot snapshot = fileSnapshot();
  const QVariantMap drafts = drafts_;
  const auto preview = engines_.previewVersionConversion;
  startJob(QStringLiteral("compatibility"), QStringLiteral("Reviewing version and encoding compatibility…"),
           [preview, snapshot, drafts, plan](const sonmill::CancelFlagRef& cancel) {
             return preview(snapshot, drafts, plan, cancel);
           });
}

void AudioDocument::acknowledgeCompatibilityPage() {
  if (busy() || compatibilityStaged() || !compatibilityReport_.value("ready").toBool() ||
      compatibilityDraftSnapshot_ != drafts_)
    return;
  const qint64 page = compatibilityReport_.value("page").toLongLong();
  if (page < 0 || page >= sonmill::compatibilityPageCount(compatibilityReport_)) return;
  reviewedPages_.insert(page);
  emit compatibilityChanged();
}

bool AudioDocument::stageCompatibility() {
  if (!compatibilityCanStage()) return false;
  drafts_.insert(sonmill::kId3Key, compatibilityPlan_);
  drafts_.insert(sonmill::kId3ExpectedKey, QString::fromLatin1(sonmill::Sha256::hash(compatibilityReviewBytes_).toHex()));
  emit fieldsChanged();
  emit documentChanged();
  emit compatibilityChanged();
  setStatus(QStringLiteral("Conversion staged. Review target metadata, then Save Copy or Write Metadata."), {});
  return true;
}

void AudioDocument::clearCompatibility() {
  if (busy() || !compatibilityStaged()) return;
  drafts_.remove(sonmill::kId3Key);
  drafts_.remove(sonmill::kId3ExpectedKey);
  discardCompatibilityReview();
  emit fieldsChanged();
  emit documentChanged();
  setStatus(legacyConversionRequired() ? QStringLiteral("Conversion cleared. Original tag remains read only.")
                                       : QStringLiteral("Conversion cleared. Earlier metadata edits retained."),
            {});
}

void AudioDocument::resetCompatibilityReview() {
  if (busy() || compatibilityStaged()) return;
  discardCompatibilityReview();
}

// ---- the trailing ID3v1 tag --------------------------------------------------

bool AudioDocument::secondaryStaged() const { return drafts_.contains(sonmill::kId3v1Key); }

bool AudioDocument::secondaryAvailable() const {
  return loaded() && sonmill::isElementaryFrameFormat(containerFormat_) && !compatibilityStaged() &&
         !legacyConversionRequired();
}

bool AudioDocument::secondaryCanStage() const {
  return !busy() && !conversionLocksMetadata() && !chapterRepairStaged() && secondaryDraftSnapshot_ == drafts_ &&
         secondaryReport_.value("ready").toBool() &&
         sonmill::approvedHashAcceptable(secondaryReport_.value("approvedHash"));
}

void AudioDocument::previewSecondary(const QVariantMap& plan) {
  if (busy() || !secondaryAvailable() || secondaryStaged()) return;
  secondaryReport_.clear();
  secondaryPlan_ = plan;
  secondaryDraftSnapshot_ = drafts_;
  emit secondaryChanged();
  const sonmill::FileSnapshot snapshot = fileSnapshot();
  const QVariantMap drafts = drafts_;
  const auto preview = engines_.previewSecondaryTag;
  startJob(QStringLiteral("secondary"), QStringLiteral("Reviewing trailing ID3v1…"),
           [preview, snapshot, drafts, plan](const sonmill::CancelFlagRef& cancel) {
             return preview(snapshot, drafts, plan, cancel);
           });
}

bool AudioDocument::stageSecondary() {
  if (!secondaryCanStage()) return false;
  drafts_.insert(sonmill::kId3v1Key, secondaryPlan_);
  drafts_.insert(sonmill::kId3v1ExpectedKey, secondaryReport_.value("approvedHash"));
  emit fieldsChanged();
  emit documentChanged();
  emit secondaryChanged();
  setStatus(QStringLiteral("Secondary tag staged. Save Copy or Write Metadata applies it."), {});
  return true;
}

void AudioDocument::clearSecondary() {
  if (busy() || !secondaryStaged()) return;
  drafts_.remove(sonmill::kId3v1Key);
  drafts_.remove(sonmill::kId3v1ExpectedKey);
  discardSecondaryReview();
  emit fieldsChanged();
  emit documentChanged();
  setStatus(QStringLiteral("Secondary change cleared; earlier metadata edits retained."), {});
}

void AudioDocument::resetSecondaryReview() {
  if (busy() || secondaryStaged()) return;
  discardSecondaryReview();
}

void AudioDocument::fillFromSecondary() {
  if (busy() || !secondaryAvailable() || conversionLocksMetadata() || chapterRepairStaged()) return;
  const QVariantMap trailer = originalMetadata_.value("id3v1").toMap().value("fields").toMap();
  for (const QString& key : sonmill::standardFieldKeys()) {
    const QString value = trailer.value(key).toString();
    if (drafts_.value(key).toString().isEmpty() && !value.isEmpty()) setField(key, value);
  }
  setStatus(QStringLiteral("Empty fields filled from the Latin-1 interpretation of ID3v1. Review before saving."), {});
}

// ---- native DFF text -----------------------------------------------------------

bool AudioDocument::dffNativeStaged() const { return drafts_.contains(sonmill::kDffKey); }

bool AudioDocument::dffNativeAvailable() const {
  return loaded() && containerFormat_ == "Dff" && !originalMetadata_.value("sourceReadOnly").toBool();
}

bool AudioDocument::dffNativeCanStage() const {
  return !busy() && !conversionLocksMetadata() && dffNativeAvailable() && dffNativeDraftSnapshot_ == drafts_ &&
         dffNativeReviewed_ && dffNativeReport_.value("ready").toBool() &&
         sonmill::approvedHashAcceptable(dffNativeReport_.value("approvedHash"));
}

void AudioDocument::previewDffNative(const QString& action) {
  if (busy() || !dffNativeAvailable() || conversionLocksMetadata()) return;
  discardDffNativeReview();
  dffNativeAction_ = action;
  dffNativeDraftSnapshot_ = drafts_;
  const sonmill::FileSnapshot snapshot = fileSnapshot();
  const QVariantMap drafts = drafts_;
  const auto preview = engines_.previewDffNativeText;
  startJob(QStringLiteral("dff-native"), QStringLiteral("Preparing native DFF metadata review…"),
           [preview, snapshot, drafts, action](const sonmill::CancelFlagRef& cancel) {
             return preview(snapshot, drafts, action, cancel);
           });
}

void AudioDocument::acknowledgeDffNativeReview(bool reviewed) {
  if (busy() || dffNativeStaged() || dffNativeDraftSnapshot_ != drafts_ || !dffNativeReport_.value("ready").toBool())
    return;
  dffNativeReviewed_ = reviewed;
  emit dffNativeChanged();
}

bool AudioDocument::stageDffNative() {
  if (!dffNativeCanStage()) return false;
  drafts_.insert(sonmill::kDffKey, QVariantMap{{"native", dffNativeAction_}});
  drafts_.insert(sonmill::kDffExpectedKey, dffNativeReport_.value("approvedHash"));
  emit fieldsChanged();
  emit documentChanged();
  emit dffNativeChanged();
  setStatus(QStringLiteral("DFF choices staged. Save Copy or Write Metadata applies the reviewed result."), {});
  return true;
}

void AudioDocument::clearDffNative() {
  if (busy() || !dffNativeStaged()) return;
  drafts_.remove(sonmill::kDffKey);
  drafts_.remove(sonmill::kDffExpectedKey);
  discardDffNativeReview();
  emit fieldsChanged();
  emit documentChanged();
  setStatus(QStringLiteral("DFF review cleared; earlier metadata edits retained."), {});
}

void AudioDocument::resetDffNativeReview() {
  if (busy() || dffNativeStaged()) return;
  discardDffNativeReview();
}
