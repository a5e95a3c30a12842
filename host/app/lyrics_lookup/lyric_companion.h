// The lyric companion of a song file: one LRC, SRT or WebVTT file beside it
// whose name folds to the same key, read within 256 KiB and parsed.
#pragma once

#include "lyrics_lookup/lyric_source.h"

namespace kolo::qtquick {

inline constexpr int kLyricCompanionEntryLimit = 10000;
inline constexpr qint64 kLyricCompanionByteLimit = 262144;

// Throws when the core refuses a file name's bytes for the companion key.
LyricSourceResult findLyricCompanion(const QString& mediaPath, const std::atomic_bool* stopFlag,
                                     const std::function<bool()>& stopPredicate);

}  // namespace kolo::qtquick
