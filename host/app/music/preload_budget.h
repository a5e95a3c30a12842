// The memory budget every in-memory media read reserves first, shared by the
// karaoke queue preloads (kind 0) and the music preloads (kind 1).
#pragma once

#include <QByteArray>
#include <QList>
#include <array>

namespace kolo::music {

inline constexpr qint64 kMediaPreloadStep = 268435456;           // 256 MiB, whatever the file's size
inline constexpr qint64 kMediaPreloadOverallCap = 1342177280;    // 1280 MiB
inline constexpr int kKaraokePreloadKind = 0;
inline constexpr int kMusicPreloadKind = 1;
inline constexpr int kFillerPreloadEntries = 16;
inline constexpr qint64 kFillerPreloadBytes = 805306368;  // 768 MiB

struct MediaPreloadBudget {
  qint64 totalReserved = 0;
  std::array<qint64, 2> reserved{0, 0};
};

// A kind may hold (kind + 2) steps, reads in flight and cached bytes together.
qint64 mediaPreloadKindCap(int kind);
// Bytes of all blocks, each shared block once; empty arrays count nothing.
qint64 distinctMediaBytes(const QList<QByteArray>& blocks);
bool reserveMediaPreloadStep(MediaPreloadBudget& budget, int kind, qint64 cachedBytesOfKind, qint64 inMemoryBytes);
void releaseMediaPreloadStep(MediaPreloadBudget& budget, int kind);

}  // namespace kolo::music
