// An identity of a DSDIFF file that its editable metadata (title, artist,
// ID3 chunks) and their moves leave unchanged.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>

namespace sonmill {

// 64 lower-case hex digits, or empty with one sentence in `message`.
QByteArray readDffIdentity(const QString& path, const CancelFlagRef& cancel, QString& message);

// A chapter byte pointer of `source` moved to the same sound byte of
// `rewritten`; false with one sentence in `message` when the sound data
// differ in kind or size or the pointer lies outside them.
bool checkDffChapterPointers(const QString& source, const QString& rewritten, quint64 pointer, quint64& output,
                             const CancelFlagRef& cancel, QString& message);

}  // namespace sonmill
