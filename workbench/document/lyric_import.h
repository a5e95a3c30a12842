// How a reviewed LRC import becomes one synchronized lyric record.
#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace sonmill {

// The cues moved earlier by the file's offset when `applyOffset` is set
// (in 64 bits), each after the first opening a new line; nothing when a
// cue would leave 0 .. 4,294,967,295 ms, since no cue is ever clipped.
std::optional<QVariantMap> lrcImportRecord(const QVariantMap& import, const QString& language,
                                           const QString& description, bool applyOffset);

}  // namespace sonmill
