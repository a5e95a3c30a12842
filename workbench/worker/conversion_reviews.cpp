#include "worker/conversion_reviews.h"

#include "compat/compat_entry.h"
#include "entry/review_entries.h"
#include "media/regular_file.h"
#include "rich/rich_edit_entry.h"
#include "shell/structured.h"
#include "worker/field_keys.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"

#include <cerrno>
#include <cstring>

namespace sonmill {
namespace {

const uint8_t* bytesOf(const QByteArray& bytes) { return reinterpret_cast<const uint8_t*>(bytes.constData()); }
uint64_t lengthOf(const QByteArray& bytes) { return static_cast<uint64_t>(bytes.size()); }

// An unencodable map goes as an empty buffer, which the entry refuses itself.
QByteArray encodeMap(const QVariantMap& map) { return encodeStructured(toJson(map), StructuredAuto); }

TagReply errorReply(const QString& text, const QByteArray& tag = {}) {
  TagReply reply;
  reply.report = kolo::json::Value::object();
  reply.report["error"] = text.toStdString();
  reply.tag = tag;
  return reply;
}

bool replyOk(const kolo::json::Value& reply) { return reply.is_object() && reply.value("ok", false) == true; }

QString replyError(const kolo::json::Value& reply) {
  return reply.is_object() && reply.contains("error") && reply["error"].is_string()
             ? QString::fromStdString(reply["error"].get<std::string>())
             : QString();
}

TagReply richEdit(const QByteArray& tag, const QByteArray* request) {
  TagReply reply;
  kolo_rich_metadata_edit(bytesOf(tag), lengthOf(tag), request ? bytesOf(*request) : nullptr,
                          request ? lengthOf(*request) : 0, collectTagReply, &reply);
  return reply;
}

TagReply conversionReview(bool needsConversion, const QByteArray& tag, const QByteArray& request) {
  TagReply reply;
  if (needsConversion)
    kolo_legacy_review(bytesOf(tag), lengthOf(tag), bytesOf(request), lengthOf(request), collectTagReply, &reply);
  else
    kolo_compatibility_review(bytesOf(tag), lengthOf(tag), bytesOf(request), lengthOf(request), collectTagReply, &reply);
  return reply;
}

QString hexDigest(const QByteArray& bytes) { return QString::fromLatin1(Sha256::hash(bytes).toHex()); }

}  // namespace

TagReply reviewConversionState(const kolo::core::RegularFile& file, QByteArray& leading, const QVariantMap* draft,
                               qint64& tagLength) {
  tagLength = 0;
  leading = QByteArray(static_cast<qsizetype>(std::min<uint64_t>(10, file.size())), Qt::Uninitialized);
  if (file.readAt(0, std::span<uint8_t>(reinterpret_cast<uint8_t*>(leading.data()), leading.size())) != leading.size())
    return errorReply(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)));
  const int64_t id3Length = kolo_id3_tag_size(bytesOf(leading), lengthOf(leading));
  const int64_t length = id3Length >= 0 ? id3Length : kolo_legacy_tag_size(bytesOf(leading), lengthOf(leading));
  if (length > leading.size()) {
    const qint64 want = std::min<qint64>(length, static_cast<qint64>(file.size()));
    QByteArray tag(want, Qt::Uninitialized);
    const int64_t got = file.readAt(0, std::span<uint8_t>(reinterpret_cast<uint8_t*>(tag.data()), tag.size()));
    if (got < 0) return errorReply(QString::fromLocal8Bit(std::strerror(errno)));
    leading = tag.left(got);
  }
  tagLength = std::max<int64_t>(length, 0);

  TagReply report;
  if (id3Length >= 0) report = richEdit(leading, nullptr);
  if (!replyOk(report.report)) {
    report = TagReply{};
    kolo_legacy_review(bytesOf(leading), lengthOf(leading), nullptr, 0, collectTagReply, &report);
  }
  if (!draft || !replyOk(report.report)) return report;

  const bool needsConversion = report.report.value("requiresConversion", false) == true;
  QVariantMap base = *draft;
  base.remove(kId3ExpectedKey);
  base.remove(kId3v1Key);
  base.remove(kId3v1ExpectedKey);
  QVariantMap plan = base;
  if (needsConversion) {
    QVariantMap edits = *draft;
    edits.remove(kId3Key);
    edits.remove(kId3ExpectedKey);
    if (!draft->contains(kId3Key) || edits != projectDraftFields(report.report))
      return errorReply(QStringLiteral(
          "This tag needs reviewed conversion before metadata editing or saving. Convert the unchanged source first."));
    plan = draft->value(kId3Key).toMap();
  }
  const QByteArray request = encodeMap(plan);
  if (!draft->contains(kId3Key)) return richEdit(leading, &request);

  TagReply converted = conversionReview(needsConversion, leading, request);
  if (!replyOk(converted.report)) return converted;
  const QByteArray expected = draft->value(kId3ExpectedKey).toString().toUtf8();
  const bool approved = converted.report.value("ready", false) == true &&
                        converted.report.contains("limitedConversions") &&
                        converted.report["limitedConversions"].is_number_integer() &&
                        converted.report["limitedConversions"].get<int64_t>() == 0 && expected.size() == 64 &&
                        hexDigest(converted.tag).toUtf8() == expected;
  if (!approved)
    return errorReply(QStringLiteral("Conversion no longer matches a complete approved review. Review it again."),
                      converted.tag);
  TagReply target;
  target.report = converted.report.contains("target") && converted.report["target"].is_object()
                      ? converted.report["target"]
                      : kolo::json::Value::object();
  target.report["audioOffset"] = tagLength < 1 ? int64_t(0) : int64_t(tagLength);
  target.tag = converted.tag;
  return target;
}

FileResult previewVersionConversion(const FileSnapshot& snapshot, const QVariantMap& drafts, const QVariantMap& plan,
                                    const CancelFlagRef& cancel) {
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (!isElementaryFrameFormat(snapshot.formatLabel))
    return FileResult::failure(QStringLiteral("Version conversion requires a leading ID3 audio file."));
  const bool needsConversion = snapshot.originalMetadata.value("requiresConversion", false).toBool();
  if (needsConversion && drafts != snapshot.fields)
    return FileResult::failure(QStringLiteral("Convert the unchanged source before editing its metadata."));
  QVariantMap reviewed = drafts;
  reviewed.remove(kId3ExpectedKey);
  reviewed.insert(kId3Key, plan);
  const TagReply reply = conversionReview(needsConversion, snapshot.tagBytes, encodeMap(needsConversion ? plan : reviewed));
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (!replyOk(reply.report)) return FileResult::failure(replyError(reply.report));
  FileResult result;
  result.ok = true;
  result.review = toVariantMap(reply.report);
  result.reviewBytes = reply.tag;
  return result;
}

FileResult previewSecondaryTag(const FileSnapshot& snapshot, const QVariantMap& drafts, const QVariantMap& plan,
                               const CancelFlagRef& cancel) {
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (!isElementaryFrameFormat(snapshot.formatLabel) ||
      snapshot.originalMetadata.value("requiresConversion", false).toBool() || drafts.contains(kId3Key))
    return FileResult::failure(
        QStringLiteral("Save or clear ID3v2 conversion first; secondary review is for leading ID3 audio files."));
  QVariantMap reviewed = drafts;
  reviewed.remove(kId3v1ExpectedKey);
  reviewed.insert(kId3v1Key, plan);
  const TagReply secondary = secondaryTagReview(snapshot.tagBytes, snapshot.secondaryTagBytes, reviewed);
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (!replyOk(secondary.report)) return FileResult::failure(replyError(secondary.report));
  reviewed.remove(kId3v1Key);
  const QByteArray request = encodeMap(reviewed);
  const TagReply rich = richEdit(snapshot.tagBytes, &request);
  if (!replyOk(rich.report)) return FileResult::failure(replyError(rich.report));
  FileResult result;
  result.ok = true;
  result.review = toVariantMap(secondary.report);
  result.review.insert("approvedHash", hexDigest(rich.tag + secondary.tag));
  result.reviewBytes = secondary.tag;
  return result;
}

TagReply secondaryTagReview(const QByteArray& leadingTag, const QByteArray& finalTagBytes, const QVariantMap& draft) {
  QVariantMap request = draft;
  request.remove(kId3v1ExpectedKey);
  request.remove(kId3ExpectedKey);
  const QByteArray bytes = encodeMap(request);
  TagReply reply;
  kolo_secondary_tag_review(bytesOf(leadingTag), lengthOf(leadingTag), bytesOf(finalTagBytes), lengthOf(finalTagBytes),
                            bytesOf(bytes), lengthOf(bytes), collectTagReply, &reply);
  return reply;
}

TagReply inspectLeadingTag(const QByteArray& tag) { return richEdit(tag, nullptr); }

TagReply reviewId3v1Trailer(const QByteArray& finalTagBytes) {
  TagReply reply;
  kolo_id3v1_plan(bytesOf(finalTagBytes), lengthOf(finalTagBytes), nullptr, 0, collectTagReply, &reply);
  return reply;
}

}  // namespace sonmill
