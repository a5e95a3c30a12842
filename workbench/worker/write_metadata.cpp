#include "worker/write_metadata.h"

namespace sonmill {

FileResult writeMetadata(const FileSnapshot&, const QVariantMap&, const WriteOptions&, const CancelFlagRef&) { return notAvailable(); }

FileResult saveMetadataCopy(const FileSnapshot&, const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

}  // namespace sonmill
