// Reviews of an ID3 version conversion, an ID3v1 change and the native DFF text.
// Not built yet: every call reports that it is unavailable.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult previewVersionConversion(const FileSnapshot& snapshot, const QVariantMap& drafts, const QVariantMap& plan, const CancelFlagRef& cancel);
FileResult previewSecondaryTag(const FileSnapshot& snapshot, const QVariantMap& drafts, const QVariantMap& plan, const CancelFlagRef& cancel);
FileResult previewDffNativeText(const FileSnapshot& snapshot, const QVariantMap& drafts, const QString& policy, const CancelFlagRef& cancel);

}  // namespace sonmill
