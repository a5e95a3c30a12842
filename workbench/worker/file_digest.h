// The SHA-256 digest of a whole file, the identity every editing job checks
// its source against.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>

namespace sonmill {

// The 32-byte digest of the regular file at `path` (a final link is
// refused), read in 1 MiB pieces while `cancel` is not raised. Empty when the
// file cannot be read whole, changes size meanwhile, or is larger than
// `maxSize` (-1: no limit). An empty file has the digest of no bytes.
QByteArray fileSha256(const QString& path, const CancelFlagRef& cancel, qint64 maxSize = -1);

}  // namespace sonmill
