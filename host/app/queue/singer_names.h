#pragma once
// Singer names as the rotation compares, shows and stores them.
#include <QString>

namespace kolo::queue {

// The one form under which names count as one singer: first 160 units,
// control characters (but tab, line feed, carriage return) removed,
// white space simplified, case-folded. May be empty.
QString statisticsSingerKey(const QString& name);

// Runs of white space become one space, ends trimmed; with `titleCase` each
// word is lower-cased and its first letter upper-cased.
QString addedSingerName(const QString& name, bool titleCase);

// "Away" or "Skipped" for those words in any letter case (trimmed); "Ready"
// for anything else.
QString normalizedSingerState(const QString& state);

// "fair" and "alwaysLast" (exact) stay; anything else is "half".
QString normalizeSingerRotationInsertMode(const QString& mode);

}  // namespace kolo::queue
