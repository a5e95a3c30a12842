// LRC files in and out of the lyric editor, and whether a source may take
// lyric edits at all.
#pragma once

#include "worker/file_result.h"

namespace sonmill {

// The parse of a .lrc file for a timing review, in the result's `lyricImport`.
FileResult importLrcFile(const QString& path, const CancelFlagRef& cancel);
// One editable millisecond lyric record as a new .lrc file; never overwrites.
FileResult exportLrcFile(const QVariantMap& record, const QString& destination, const CancelFlagRef& cancel);

// The tag library's verdict on `records` as the lyric draft of `snapshot`'s
// source: "ok", and "error" when refused.
QVariantMap lyricsEditState(const FileSnapshot& snapshot, const QVariantList& records);

QVariantMap lrcParseRequest(const QString& text);

}  // namespace sonmill
