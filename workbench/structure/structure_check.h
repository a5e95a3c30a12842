// The read-only structure check of one audio file: identity before and after,
// metadata admission, the MP4 atom map and chapter samples, ffprobe's stream
// and chapter description and a strict complete decode, as one report.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>

namespace sonmill {

inline constexpr qint64 kStructureCheckLimit = 4294967296LL;

// `structureReport` is set only when `ok`.
FileResult checkFileStructure(const QString& path, const CancelFlagRef& cancel);

// The 32-byte SHA-256 of the whole file; empty with `message` set when the
// file could not be read whole or changed while read.
QByteArray fingerprintCheckedFile(const QString& path, const CancelFlagRef& cancel, QString& message);

// The same for a repair source: exactly the size it had when opened.
QByteArray hashRepairSource(const QString& path, const CancelFlagRef& cancel, QString& message);

}  // namespace sonmill
