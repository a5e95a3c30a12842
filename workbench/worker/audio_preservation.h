// The audio preservation facts of a file: one byte string that identifies
// its audio and leaves every tag out. Only ever compared for equality.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>

namespace sonmill {

// Non-empty facts, or empty with one sentence in `error`.
QByteArray verifyAudioPreservation(const QString& path, const CancelFlagRef& cancel, const QString& formatLabel,
                                   QString& error);

}  // namespace sonmill
