// LRC import into a review and export of one lyric record.
// Not built yet: every call reports that it is unavailable.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult importLrcFile(const QString& path, const CancelFlagRef& cancel);
FileResult exportLrcFile(const QVariantMap& record, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
