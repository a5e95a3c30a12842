// An identity of a DSDIFF file that its editable metadata (title, artist,
// ID3 chunks) and their moves leave unchanged.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>

namespace sonmill {

// 64 lower-case hex digits, or empty with one sentence in `message`.
QByteArray readDffIdentity(const QString& path, const CancelFlagRef& cancel, QString& message);

}  // namespace sonmill
