// The shared memory budget of in-memory media reads.
#include "music/preload_budget.h"

#include <gtest/gtest.h>

namespace kolo::music {
namespace {

constexpr qint64 kMiB = 1048576;

TEST(PreloadBudget, KindCapsAndOverallCap) {
  MediaPreloadBudget budget;
  // Three music steps fill the music cap of an empty cache.
  EXPECT_TRUE(reserveMediaPreloadStep(budget, kMusicPreloadKind, 0, 0));
  EXPECT_TRUE(reserveMediaPreloadStep(budget, kMusicPreloadKind, 0, 0));
  EXPECT_TRUE(reserveMediaPreloadStep(budget, kMusicPreloadKind, 0, 0));
  EXPECT_FALSE(reserveMediaPreloadStep(budget, kMusicPreloadKind, 0, 0));
  EXPECT_EQ(budget.reserved[kMusicPreloadKind], 768 * kMiB);
  releaseMediaPreloadStep(budget, kMusicPreloadKind);
  EXPECT_TRUE(reserveMediaPreloadStep(budget, kMusicPreloadKind, 0, 0));

  // With 768 MiB of music cached, music is refused but karaoke still fits.
  MediaPreloadBudget cached;
  EXPECT_FALSE(reserveMediaPreloadStep(cached, kMusicPreloadKind, 768 * kMiB, 768 * kMiB));
  EXPECT_TRUE(reserveMediaPreloadStep(cached, kKaraokePreloadKind, 0, 768 * kMiB));
  EXPECT_TRUE(reserveMediaPreloadStep(cached, kKaraokePreloadKind, 0, 768 * kMiB));
  EXPECT_FALSE(reserveMediaPreloadStep(cached, kKaraokePreloadKind, 0, 768 * kMiB));  // overall cap
  EXPECT_FALSE(reserveMediaPreloadStep(cached, 2, 0, 0));

  MediaPreloadBudget released;
  releaseMediaPreloadStep(released, kMusicPreloadKind);
  EXPECT_EQ(released.totalReserved, 0);
}

TEST(PreloadBudget, SharedBlocksCountOnce) {
  const QByteArray track(1000, 'x');
  const QByteArray deckBuffer = track;  // shares the data, as a deck buffer taken from the cache does
  const QByteArray other(10, 'y');
  EXPECT_EQ(distinctMediaBytes({track, deckBuffer, other, QByteArray()}), 1010);
  EXPECT_EQ(distinctMediaBytes({track, QByteArray(1000, 'x')}), 2000);
}

}  // namespace
}  // namespace kolo::music
