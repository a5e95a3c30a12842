// The one-line progress text of the song index, shown by the operator window
// and sent to singers while the library is being indexed; and the record a
// remote library rebuild job completes with.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace kolo::qtquick {

QString indexProgressText(bool indexing, uint64_t processed, uint64_t total, const QString& status);

// From "succeeded", "indexed", "rebuilt" and "path" of `result` (missing:
// false, 0, empty) and the index status message.
QJsonObject mediaIndexJobCompletion(const QVariantMap& result, const QString& message,
                                    const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace kolo::qtquick
