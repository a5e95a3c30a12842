// Reviews of a leading ID3 tag: its report, an approved version conversion
// and the secondary (ID3v1) tag. A review changes nothing on disk; the
// writer recomputes the same bytes and refuses anything the user did not see.
#pragma once

#include "worker/file_result.h"
#include "worker/json_variant.h"

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

// The leading tag of `file` (its first 10 bytes when there is none) lands in
// `leading`, its length in `tagLength` (0 without one). Without a draft the
// reply is the tag's report; with one, the rewritten tag and its report.
TagReply reviewConversionState(const kolo::core::RegularFile& file, QByteArray& leading, const QVariantMap* draft,
                               qint64& tagLength);

FileResult previewVersionConversion(const FileSnapshot& snapshot, const QVariantMap& drafts, const QVariantMap& plan,
                                    const CancelFlagRef& cancel);
FileResult previewSecondaryTag(const FileSnapshot& snapshot, const QVariantMap& drafts, const QVariantMap& plan,
                               const CancelFlagRef& cancel);

// The ID3v1 plan of the draft's "__id3v1" against the tag its other edits make.
TagReply secondaryTagReview(const QByteArray& leadingTag, const QByteArray& finalTagBytes, const QVariantMap& draft);
// The review of a trailer without a plan.
TagReply reviewId3v1Trailer(const QByteArray& finalTagBytes);
// The rich report of a leading tag, as a staged write reads its new tag back.
TagReply inspectLeadingTag(const QByteArray& tag);

}  // namespace sonmill
