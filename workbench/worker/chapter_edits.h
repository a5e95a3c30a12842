// The chapters of one source: proof that a staged write carries exactly the
// requested chapters, whether they may be edited, and the tag library's
// review of a chapter repair.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

// True when `staged` (the read-back of a staged write) holds the requested
// chapters with every byte pointer moved as far as the audio moved; else
// false with one sentence in `error`.
bool verifyStagedChapters(const FileSnapshot& source, const QVariantMap& draft, const FileSnapshot& staged,
                          const CancelFlagRef& cancel, QString& error);

// Compact sorted-key JSON of each record without "sourceIndex" (and without a
// false "readOnly"), sorted: equal lists regardless of record order.
QStringList chapterRecordSignatures(const QVariantList& records);

// "ok", and "error" when the source or the tag library refuses `records`.
QVariantMap chapterEditState(const FileSnapshot& snapshot, const QVariantList& records);

// The tag library's repair report with "request" (reviewed false), or a
// refusal. Records in `remove` go to the library as their "sourceIndex".
QVariantMap reviewChapterRepair(const FileSnapshot& snapshot, const QVariantList& remove, bool rebuildContents);

}  // namespace sonmill
