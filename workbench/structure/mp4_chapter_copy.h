// New MP4 copies with repaired or edited chapters.
// Not built yet: every call reports that it is unavailable.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

FileResult saveMp4ChapterListCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);
FileResult saveMp4ChapterCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);
FileResult saveMp4ChapterTitleCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);
FileResult saveMp4ChapterEditCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
