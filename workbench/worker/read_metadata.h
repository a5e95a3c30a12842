// The open job: admits a file, reads its tag state and takes a SHA-256
// identity that proves the file did not change while it was read.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

// Empty when admitted, else the refusal sentence.
QString admitSource(const QString& path);

FileResult readMetadata(const QString& path, const CancelFlagRef& cancel);

}  // namespace sonmill
