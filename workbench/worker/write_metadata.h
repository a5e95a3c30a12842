// The metadata write of the current file and the save of a new copy.
// Not built yet: every call reports that it is unavailable.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult writeMetadata(const FileSnapshot& snapshot, const QVariantMap& drafts, const WriteOptions& options, const CancelFlagRef& cancel);
FileResult saveMetadataCopy(const FileSnapshot& snapshot, const QVariantMap& drafts, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
