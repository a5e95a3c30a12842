// New MP4 copies with a repaired chapter list, rebuilt chapter text samples
// or edited chapters. The source is only read: the copy keeps every source
// byte at its offset, turns the old movie atom into free space and appends
// the rebuilt atoms, and is published only after a full check of its own.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

// Each takes a plan's "request" with "reviewed" set to true.
FileResult saveMp4ChapterListCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);
// Any of the three kinds of the chapter copy plan.
FileResult saveMp4ChapterCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);
FileResult saveMp4ChapterTitleCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);
FileResult saveMp4ChapterEditCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
