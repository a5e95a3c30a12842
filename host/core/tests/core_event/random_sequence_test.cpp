// Seeded random runs of the event state's commands, and its limits.
#include "random_run.h"

#include <gtest/gtest.h>

namespace kolo::core {
namespace {

using namespace random_run;

// The long run is in the soak tests.
TEST(RandomSequence, InvariantsHoldAfterEveryCommand) { runRandomSequence(20261217, 10000); }

TEST(RandomSequence, LimitsOfSingersAndHistory) {
  RandomRun run(7);
  EventState& state = run.state_;
  const int32_t song = state.upsertSong(testing::song("/m/only.mp3"));
  for (size_t i = 0; i < kMaxSingers; ++i) ASSERT_NE(state.addSinger(run.name()), 0);
  ASSERT_TRUE(run.history_.begin(state));
  EXPECT_EQ(state.addSinger("one too many"), 0);
  EXPECT_EQ(state.enqueue(song, "one too many"), 0);
  EXPECT_FALSE(run.history_.commit(state));
  ASSERT_TRUE(run.history_.begin(state));
  ASSERT_TRUE(state.deleteSinger(state.singers()[0].id));
  ASSERT_TRUE(run.history_.commit(state));
  ASSERT_NO_FATAL_FAILURE(run.checkUndoRedoRoundTrip());
  for (size_t i = 0; i <= kMaxHistoryEntries; ++i) {
    ASSERT_TRUE(state.restoreHistoryEntry(song, state.singers()[0].id, "", 1.0));
  }
  EXPECT_EQ(state.history().size(), kMaxHistoryEntries);
  EXPECT_EQ(state.history().front().id, 2);
  ASSERT_NO_FATAL_FAILURE(expectInvariants(state));
}

}  // namespace
}  // namespace kolo::core
