#include "worker/artwork_files.h"

namespace sonmill {

FileResult loadArtworkImage(const QString&, const CancelFlagRef&) { return notAvailable(); }

FileResult extractArtworkFile(const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

}  // namespace sonmill
