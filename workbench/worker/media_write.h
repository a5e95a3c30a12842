// The metadata write of container files through the media adapter, in place
// or as a new copy, and the review of what a save does to the native text of
// a DSDIFF file.
#pragma once

#include "worker/file_result.h"

#include <QByteArrayView>

#include <functional>

class QSaveFile;

namespace sonmill {

class Sha256;
class StagingFile;

// Where copyWithDigest puts the bytes.
struct CopyTarget {
  std::function<bool(QByteArrayView)> write;
  std::function<bool()> flush;
  std::function<QString()> errorText;
};
CopyTarget copyTargetOf(StagingFile& file);
CopyTarget copyTargetOf(QSaveFile& file);

// The whole of `source` (1 byte to 4 GiB) into `target` and `hash`; false on
// a cancel, a short read or write, or a source that changed size meanwhile.
bool copyWithDigest(int source, const CopyTarget& target, Sha256& hash, const CancelFlagRef& cancel);

// In place the destination is the snapshot's path and the source is
// replaced; as a copy `destination` must be a new name and `options` are
// not used.
FileResult writeMediaMetadata(const FileSnapshot& snapshot, const QVariantMap& draft, const QString& destination,
                              bool inPlace, const WriteOptions& options, const CancelFlagRef& cancel);

// Applies `policy` ("sync", "preserve" or "remove") to a temporary copy of a
// DSDIFF file and reports the result with the staged bytes' hash.
FileResult previewDffNativeText(const FileSnapshot& snapshot, const QVariantMap& drafts, const QString& policy,
                                const CancelFlagRef& cancel);

}  // namespace sonmill
