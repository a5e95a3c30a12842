// Whether the chapters of the current source may be edited, and the tag
// library's review of a chapter repair.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

// "ok", and "error" when the source or the tag library refuses `records`.
QVariantMap chapterEditState(const FileSnapshot& snapshot, const QVariantList& records);

// The tag library's repair report with "request" (reviewed false), or a refusal.
QVariantMap reviewChapterRepair(const FileSnapshot& snapshot, const QVariantList& remove, bool rebuildContents);

}  // namespace sonmill
