// Checking an imported picture and writing an extracted one.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

// A PNG or JPEG file of 1 byte to 8 MiB as a draft picture item (type 3),
// checked by the tag library and the image reader.
FileResult loadArtworkImage(const QString& path, const CancelFlagRef& cancel);
// The item's picture bytes as a new file; never replaces one.
FileResult extractArtworkFile(const QVariantMap& item, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
