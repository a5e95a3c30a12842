#pragma once
// Text cuts shared by the records: never split a UTF-16 surrogate pair.
#include <QString>

namespace kolo::records {

// The first `limit` UTF-16 units, one fewer when the cut would split a pair.
QString cutText(const QString& text, int limit);

// Cut to `limit`, the controls U+0000-U+0008, U+000B, U+000C, U+000E-U+001F
// and U+007F removed, then trimmed.
QString cleanedText(const QString& text, int limit);

}  // namespace kolo::records
