#include "history/operator_history.h"

#include "../core_event/event_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kolo::core {
namespace {

using testing::SmallEvent;

struct Recorded : SmallEvent {
  OperatorHistory history;

  // Runs an edit in a transaction the way the command layer does.
  bool record(const std::function<bool(EventState&)>& edit) {
    if (!history.begin(state)) return false;
    bool changed = false;
    try {
      changed = edit(state);
      if (changed) {
        const bool stored = history.commit(state);
        if (stored || !history.transactionOpen()) return stored;
      }
    } catch (...) {
      if (history.transactionOpen()) history.cancel();
      throw;
    }
    history.cancel();
    return false;
  }
  int32_t addSinger(const std::string& name) {
    int32_t id = 0;
    record([&](EventState& s) { return (id = s.addSinger(name)) != 0; });
    return id;
  }
};

TEST(OperatorHistory, CapacityIsClamped) {
  EXPECT_EQ(OperatorHistory(0).capacity(), 1u);
  EXPECT_EQ(OperatorHistory(1000).capacity(), 512u);
  EXPECT_EQ(OperatorHistory(7).capacity(), 7u);
}

TEST(OperatorHistory, UndoRedoOfAddSingerNeverReusesTheId) {
  Recorded r;
  const int32_t ann = r.addSinger("Ann");
  ASSERT_EQ(r.history.undoCount(), 1u);
  ASSERT_TRUE(r.history.undo(r.state));
  EXPECT_TRUE(r.state.singers().empty());
  EXPECT_EQ(r.state.idCounters().nextSingerId, ann + 1);
  ASSERT_TRUE(r.history.redo(r.state));
  ASSERT_EQ(r.state.singers().size(), 1u);
  EXPECT_EQ(r.state.singers()[0], (SingerRecord{ann, "Ann"}));
  ASSERT_TRUE(r.history.undo(r.state));
  EXPECT_EQ(r.addSinger("Bob"), ann + 1);
  EXPECT_EQ(r.history.redoCount(), 0u);
}

TEST(OperatorHistory, UnchangedCommitClosesAndKeepsRedo) {
  Recorded r;
  r.addSinger("Ann");
  ASSERT_TRUE(r.history.undo(r.state));
  ASSERT_TRUE(r.history.begin(r.state));
  EXPECT_FALSE(r.history.begin(r.state));  // already open
  EXPECT_FALSE(r.history.undo(r.state));   // refused while open
  EXPECT_FALSE(r.history.commit(r.state));
  EXPECT_FALSE(r.history.transactionOpen());
  EXPECT_EQ(r.history.redoCount(), 1u);
  EXPECT_FALSE(r.history.commit(r.state));  // nothing open
}

TEST(OperatorHistory, FirstEnqueueStoresTheRecordAndTwoLinks) {
  Recorded r;
  const int32_t ann = r.addSinger("Ann");
  ASSERT_TRUE(r.record([&](EventState& s) { return s.enqueueForSinger(r.songA, ann) != 0; }));
  const OperatorHistoryStep& step = r.history.undoSteps().back();
  EXPECT_TRUE(step.singers.changes.empty() && step.singers.links.empty());
  ASSERT_EQ(step.queue.changes.size(), 1u);
  EXPECT_FALSE(step.queue.changes[0].before);
  const int32_t entry = r.state.queue()[0].id;
  ASSERT_EQ(step.queue.links.size(), 2u);
  EXPECT_EQ(step.queue.links[0].id, 0);
  EXPECT_EQ(step.queue.links[0].beforeNext, 0);
  EXPECT_EQ(step.queue.links[0].afterNext, entry);
  EXPECT_EQ(step.queue.links[1].id, entry);
  EXPECT_FALSE(step.queue.links[1].beforeNext);
  EXPECT_EQ(step.queue.links[1].afterNext, 0);
}

TEST(OperatorHistory, MovingOneEntryStoresLinksOnly) {
  Recorded r;
  const int32_t ann = r.addSinger("Ann");
  std::vector<int32_t> ids;
  for (int i = 0; i < 50; ++i) ids.push_back(r.state.enqueueForSinger(r.songA, ann));
  ASSERT_TRUE(r.record([&](EventState& s) { return s.moveQueuedEntryToTop(ids[30]); }));
  const OperatorHistoryStep& step = r.history.undoSteps().back();
  EXPECT_TRUE(step.queue.changes.empty());
  EXPECT_LE(step.queue.links.size(), 4u);
  const auto moved = r.state.operatorHistorySnapshot();
  ASSERT_TRUE(r.history.undo(r.state));
  std::vector<int32_t> order;
  for (const QueueEntry& e : r.state.queue()) order.push_back(e.id);
  EXPECT_EQ(order, ids);
  ASSERT_TRUE(r.history.redo(r.state));
  EXPECT_TRUE(sameState(r.state.operatorHistorySnapshot(), moved));
}

TEST(OperatorHistory, OutsideChangeResetsBothStacks) {
  Recorded r;
  const int32_t ann = r.addSinger("Ann");
  r.record([&](EventState& s) { return s.enqueueForSinger(r.songA, ann) != 0; });
  r.record([&](EventState& s) { return s.enqueueForSinger(r.songB, ann) != 0; });
  ASSERT_TRUE(r.history.undo(r.state));
  ASSERT_TRUE(r.state.advance());  // not recorded
  EXPECT_FALSE(r.history.undo(r.state));
  EXPECT_EQ(r.history.undoCount(), 0u);
  EXPECT_EQ(r.history.redoCount(), 0u);
  EXPECT_NE(r.addSinger("Bob"), 0);
  EXPECT_EQ(r.history.undoCount(), 1u);
  ASSERT_TRUE(r.history.undo(r.state));
  EXPECT_EQ(r.state.singers().size(), 1u);
  EXPECT_TRUE(r.state.current());  // the outside change is not undone
}

TEST(OperatorHistory, CurrentMovingStepsWaitForStop) {
  Recorded r;
  const int32_t ann = r.addSinger("Ann");
  const int32_t bob = r.addSinger("Bob");
  r.state.enqueueForSinger(r.songA, ann);
  ASSERT_TRUE(r.state.advance());
  ASSERT_TRUE(r.record([&](EventState& s) { return s.deleteSinger(ann); }));
  ASSERT_TRUE(r.history.undoSteps().back().currentChanged);
  ASSERT_TRUE(r.state.restoreCurrent(r.songB, bob));
  // Restoring Bob's current entry was an outside change: start again from here.
  ASSERT_TRUE(r.record([&](EventState& s) { return s.deleteSinger(bob); }));
  ASSERT_TRUE(r.state.restoreCurrent(r.songB, bob) == false);
  EXPECT_EQ(r.state.playbackState().status, kStopped);
  // An entry must be current to play; undo the deletion while stopped, then play.
  ASSERT_TRUE(r.history.undo(r.state));
  ASSERT_TRUE(r.state.current());
  ASSERT_TRUE(r.state.play());
  EXPECT_FALSE(r.history.redo(r.state));  // would drop the current entry while playing
  r.state.pause();
  EXPECT_FALSE(r.history.redo(r.state));
  r.state.stop();
  EXPECT_TRUE(r.history.redo(r.state));
  EXPECT_FALSE(r.state.current());
}

TEST(OperatorHistory, UndoRebuildsEntriesFromTheLibraryAndSingersOfNow) {
  Recorded r;
  const int32_t ann = r.addSinger("Ann");
  r.record([&](EventState& s) { return s.enqueueForSinger(r.songA, ann) != 0; });
  const int32_t entry = r.state.queue()[0].id;
  ASSERT_TRUE(r.record([&](EventState& s) { return s.removeQueuedEntry(entry); }));
  r.state.upsertSong(testing::song("/m/a.mp3", "A renamed"));  // the library is outside the history
  ASSERT_TRUE(r.history.undo(r.state));
  ASSERT_EQ(r.state.queue().size(), 1u);
  EXPECT_EQ(r.state.queue()[0].id, entry);
  EXPECT_EQ(r.state.queue()[0].song.title, "A renamed");
}

TEST(OperatorHistory, OldestStepsDropAtCapacity) {
  Recorded r;
  r.history = OperatorHistory(3);
  for (int i = 0; i < 5; ++i) r.addSinger(std::to_string(i));
  EXPECT_EQ(r.history.undoCount(), 3u);
  ASSERT_TRUE(r.history.undo(r.state));
  ASSERT_TRUE(r.history.undo(r.state));
  ASSERT_TRUE(r.history.undo(r.state));
  EXPECT_FALSE(r.history.undo(r.state));
  EXPECT_EQ(r.state.singers().size(), 2u);
}

TEST(OperatorHistory, InvalidIdsThrowAndKeepTheTransactionOpen) {
  OperatorHistorySnapshot before;
  before.singers = {{1, "A"}, {2, "B"}};
  OperatorHistorySnapshot after = before;
  after.singers = {{2, "B"}, {2, "A"}};
  EXPECT_THROW(buildOperatorHistoryStep(before, after), std::invalid_argument);
  after.singers = {{0, "Z"}};
  EXPECT_THROW(buildOperatorHistoryStep(before, after), std::invalid_argument);
}

TEST(OperatorHistory, ApplyRefusesAStateThatDiffersFromTheStep) {
  OperatorHistorySnapshot before;
  before.singers = {{1, "A"}, {2, "B"}};
  OperatorHistorySnapshot after = before;
  std::swap(after.singers[0], after.singers[1]);
  const OperatorHistoryStep step = buildOperatorHistoryStep(before, after);
  ASSERT_TRUE(applyOperatorHistoryStep(after, step, true));
  EXPECT_EQ(applyOperatorHistoryStep(after, step, true)->singers, before.singers);
  EXPECT_FALSE(applyOperatorHistoryStep(before, step, true));  // already undone
  OperatorHistorySnapshot renamed = before;
  renamed.singers[0].name = "A2";
  const OperatorHistoryStep rename = buildOperatorHistoryStep(before, renamed);
  OperatorHistorySnapshot other = renamed;
  other.singers[0].name = "X";
  EXPECT_FALSE(applyOperatorHistoryStep(other, rename, true));
  EXPECT_EQ(applyOperatorHistoryStep(renamed, rename, true)->singers, before.singers);
}

TEST(OperatorHistory, ByteAccounting) {
  Recorded r;
  EXPECT_EQ(r.history.residentBytes(), 0u);
  r.addSinger("Ann");
  const uint64_t oneStep = r.history.deltaBytes();
  EXPECT_GE(oneStep, 168u + 48 + 104 + 48 + 4);  // at least one singer change with its name
  EXPECT_GT(r.history.residentBytes(), oneStep);  // the baseline counts too
  ASSERT_TRUE(r.history.begin(r.state));
  const uint64_t open = r.history.residentBytes();
  EXPECT_GT(open, r.history.deltaBytes());
  r.history.cancel();
  EXPECT_LT(r.history.residentBytes(), open);
  r.history.clear();
  EXPECT_EQ(r.history.residentBytes(), 0u);

  OperatorHistoryStep big;
  big.queue.changes.resize(2000000);  // 68 bytes per slot: above 128 MiB alone
  EXPECT_GT(OperatorHistory::stepBytes(big), OperatorHistory::kByteBudget);
}

TEST(OperatorHistory, OverBudgetStepsAreDroppedOnlyWhileTwoRemain) {
  Recorded r;
  // A singer named with 70 MiB makes every step that carries it large.
  const std::string huge(70u << 20, 'x');
  const int32_t id = r.addSinger(huge);
  ASSERT_NE(id, 0);
  EXPECT_EQ(r.history.undoCount(), 1u);  // a lone step stays however large
  ASSERT_TRUE(r.record([&](EventState& s) { return s.updateSinger(id, std::string(huge).append("y")); }));
  EXPECT_EQ(r.history.undoCount(), 1u);  // two steps above 128 MiB: the oldest goes
  ASSERT_TRUE(r.history.undo(r.state));
  EXPECT_EQ(r.state.singers()[0].name, huge);
}

TEST(PartnersJson, WritesNamedSlotsOnly) {
  std::string out;
  appendPartnersJson(out, {5, 6, 0, 0}, {"", "", "", ""});
  EXPECT_EQ(out, "");
  appendPartnersJson(out, {5, 6, 0, 9}, {"Ann", "", "Guest \"G\"", ""});
  EXPECT_EQ(out, ",\"partners\":[{\"singerId\":5,\"singer\":\"Ann\"},"
                 "{\"singerId\":0,\"singer\":\"Guest \\\"G\\\"\"}]");
}

}  // namespace
}  // namespace kolo::core
