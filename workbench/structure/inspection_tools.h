// How the structure check runs ffprobe and ffmpeg: one bounded run of an
// inspection tool through the shared tool runner, its outcome in fixed
// sentences, and the verdict entry a report keeps of it.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace sonmill {

struct InspectionRun {
  bool ran = false;  // finished by itself, inside the bounds, with a normal exit
  bool passed = false;
  QByteArray standardOutput;
  QByteArray standardError;
  QString message;  // empty when the tool ran
};

inline constexpr qint64 kInspectionOutputCap = 1048576;
inline constexpr qint64 kInspectionErrorCap = 65536;
inline constexpr qint64 kStreamProbeLimitMs = 30000;
inline constexpr qint64 kStrictDecodeLimitMs = 600000;

// An empty `program` (no tool found) starts nothing.
InspectionRun runInspectionTool(const QString& program, const QStringList& arguments, qint64 timeLimitMs,
                                const CancelFlagRef& cancel);

// {"status": "passed" | "failed" | "unverified", "detail": message or stderr}.
QVariantMap inspectionVerdict(const InspectionRun& run);

QStringList streamProbeArguments(const QString& canonicalPath);
QStringList strictDecodeArguments(const QString& canonicalPath);

}  // namespace sonmill
