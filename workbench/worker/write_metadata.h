// The metadata write of the current file in place, and the save of the
// edited metadata to a new copy. Both stage and prove the new file before
// anything is published; every failure leaves the source as it was.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult writeMetadata(const FileSnapshot& snapshot, const QVariantMap& drafts, const WriteOptions& options, const CancelFlagRef& cancel);
FileResult saveMetadataCopy(const FileSnapshot& snapshot, const QVariantMap& drafts, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
