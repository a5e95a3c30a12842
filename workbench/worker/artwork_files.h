// Checking an imported picture and writing an extracted one.
// Not built yet: every call reports that it is unavailable.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult loadArtworkImage(const QString& path, const CancelFlagRef& cancel);
FileResult extractArtworkFile(const QVariantMap& item, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
