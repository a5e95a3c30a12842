// The structure check of one audio file.
// Not built yet: every call reports that it is unavailable.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult checkFileStructure(const QString& path, const CancelFlagRef& cancel);

}  // namespace sonmill
