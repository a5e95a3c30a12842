// Proof that a staged write holds what was asked for: every requested value
// read back, and a staged file that begins with the new tag and hashes to the
// digest computed while it was written.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace sonmill {

// True when every value of `requested` survived in `actual` (the projected
// read-back) and in `report` (the read-back itself); else false with the
// sentence naming the first lost value in `out`.
bool checkValuePreservation(const QVariantMap& requested, const QVariantMap& actual, const QString& formatLabel,
                            QString& out, const QVariantMap& report);

// Reads the file behind `descriptor` from its start: it must begin with
// `newTag` and hash to `expectedDigest` (32 raw bytes).
bool verifyConvertedTag(int descriptor, const QByteArray& newTag, const QByteArray& expectedDigest,
                        const CancelFlagRef& cancel, QString& out);

}  // namespace sonmill
