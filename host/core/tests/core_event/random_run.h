// A seeded random run of commands, with recorded edits, undo and redo mixed
// in, and the event state's invariants checked after every step.
#pragma once

#include "event_fixture.h"
#include "history/operator_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace kolo::core::random_run {

template <typename List>
void expectUniqueIdsBelow(const List& list, int32_t next, const char* what) {
  std::unordered_set<int32_t> seen;
  for (const auto& item : list) {
    ASSERT_GE(item.id, 1) << what;
    ASSERT_LT(item.id, next) << what;
    ASSERT_TRUE(seen.insert(item.id).second) << what << " id " << item.id << " repeats";
  }
}

inline void expectIndexWhole(std::span<const uint32_t> index, size_t count) {
  std::vector<bool> seen(count, false);
  ASSERT_EQ(index.size(), count);
  for (uint32_t position : index) {
    ASSERT_LT(position, count);
    ASSERT_FALSE(seen[position]);
    seen[position] = true;
  }
}

inline void expectInvariants(const EventState& state) {
  const IdCounters& ids = state.idCounters();
  ASSERT_LE(state.singers().size(), kMaxSingers);
  ASSERT_LE(state.queue().size(), kMaxQueueEntries);
  ASSERT_LE(state.history().size(), kMaxHistoryEntries);
  expectUniqueIdsBelow(state.singers(), ids.nextSingerId, "singer");
  std::vector<QueueEntry> live(state.queue().begin(), state.queue().end());
  if (state.current()) live.push_back(*state.current());
  expectUniqueIdsBelow(live, ids.nextQueueEntryId, "queue entry");
  expectUniqueIdsBelow(state.history(), ids.nextHistoryEntryId, "history entry");
  for (const SingerRecord& singer : state.singers()) ASSERT_FALSE(singer.name.empty());

  const auto songs = state.songs();
  const auto& table = state.songTable();
  expectIndexWhole(table.idIndex(), songs.size());
  expectIndexWhole(table.pathIndex(), songs.size());
  for (size_t i = 1; i < songs.size(); ++i) {
    ASSERT_LT(songs[table.idIndex()[i - 1]].id, songs[table.idIndex()[i]].id);
    ASSERT_LT(songs[table.pathIndex()[i - 1]].path, songs[table.pathIndex()[i]].path);
  }
  const auto withProvider = std::count_if(songs.begin(), songs.end(), [](const SongRecord& s) {
    return !s.karaokeProvider.empty();
  });
  ASSERT_EQ(state.providerSongCount(), static_cast<uint64_t>(withProvider));
  if (!state.current()) {
    ASSERT_EQ(state.playbackState().status, kStopped);
  }
}

class RandomRun {
 public:
  explicit RandomRun(uint32_t seed) : random_(seed) {}

  void step() {
    if (pick(100) < 10) {
      historyCommand();
    } else if (history_.transactionOpen() || pick(10) == 0) {
      // Edits inside an open transaction stay there until commit or cancel.
      command();
    } else if (history_.begin(state_)) {
      command();
      if (pick(4) == 0) {
        history_.cancel();
      } else if (history_.transactionOpen() && !history_.commit(state_) && history_.transactionOpen()) {
        history_.cancel();
      }
    }
  }

  void checkUndoRedoRoundTrip() {
    if (history_.transactionOpen() || history_.undoCount() == 0) return;
    const OperatorHistorySnapshot before = state_.operatorHistorySnapshot();
    if (!history_.undo(state_)) return;
    ASSERT_TRUE(history_.redo(state_));
    ASSERT_TRUE(sameState(state_.operatorHistorySnapshot(), before));
    ++roundTrips_;
  }

  size_t roundTrips_ = 0;

  EventState state_;
  OperatorHistory history_;

  int32_t anyId(std::initializer_list<int32_t> known) {
    static constexpr int32_t kOdd[] = {-1, 0, 2147483647, 7, 123456};
    if (pick(10) == 0) return kOdd[pick(std::size(kOdd))];
    std::vector<int32_t> ids(known);
    return ids.empty() ? 0 : ids[pick(ids.size())];
  }
  int32_t singerId() {
    if (pick(10) == 0 || state_.singers().empty()) return anyId({});
    return state_.singers()[pick(state_.singers().size())].id;
  }
  int32_t queueEntryId() {
    if (pick(10) == 0 || state_.queue().empty()) return anyId({});
    return state_.queue()[pick(state_.queue().size())].id;
  }
  int32_t historyEntryId() {
    if (pick(10) == 0 || state_.history().empty()) return anyId({});
    return state_.history()[pick(state_.history().size())].id;
  }
  int32_t songId() {
    if (pick(10) == 0 || state_.songs().empty()) return anyId({});
    return state_.songs()[pick(state_.songs().size())].id;
  }
  std::string name() {
    static const char* kNames[] = {"Ann", " Bob ", "\x01\x02", "", "\t\x7f", "Zo\xc3\xab", "C\nD"};
    return kNames[pick(std::size(kNames))];
  }
  std::vector<int32_t> partners() {
    std::vector<int32_t> ids(pick(6));
    for (int32_t& id : ids) id = singerId();
    return ids;
  }
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

 private:
  void historyCommand() {
    switch (pick(5)) {
      case 0: history_.begin(state_); break;
      case 1:
        if (!history_.commit(state_) && history_.transactionOpen()) history_.cancel();
        break;
      case 2: history_.cancel(); break;
      case 3: history_.undo(state_); break;
      default: history_.redo(state_); break;
    }
  }

  void command() {
    static const char* kProviders[] = {"", "sc", " SF ", "toolong", "d k"};
    switch (pick(30)) {
      case 0: state_.addSinger(name()); break;
      case 1: state_.updateSinger(singerId(), name()); break;
      case 2: state_.deleteSinger(singerId()); break;
      case 3: state_.moveSingerBefore(singerId(), pick(3) == 0 ? 0 : singerId()); break;
      case 4: state_.enqueue(songId(), name()); break;
      case 5: case 6: state_.enqueueForSinger(songId(), singerId()); break;
      case 7: state_.removeQueuedEntry(queueEntryId()); break;
      case 8: state_.moveQueuedEntry(queueEntryId(), static_cast<int32_t>(pick(5)) - 2); break;
      case 9: state_.moveQueuedEntryToTop(queueEntryId()); break;
      case 10: state_.moveQueuedEntryToSingerBefore(queueEntryId(), singerId(), pick(2) ? 0 : queueEntryId()); break;
      case 11: if (pick(20) == 0) state_.clearQueue(); break;
      case 12: state_.setQueueEntryPartners(queueEntryId(), partners()); break;
      case 13: state_.activateQueuedEntry(queueEntryId()); break;
      case 14: state_.advance(); break;
      case 15: state_.advanceForSinger(singerId()); break;
      case 16: state_.previous(); break;
      case 17: state_.replayHistoryEntry(historyEntryId(), singerId()); break;
      case 18: state_.restoreCurrent(songId(), singerId()); break;
      case 19: if (pick(4) == 0) state_.clearCurrent(); break;
      case 20: state_.setCurrentPartners(partners()); break;
      case 21: {
        SongRecord song = testing::song(pick(2) ? "/x/" + std::to_string(pick(50)) + ".mp3" : "", "");
        song.id = songId();
        state_.appendHistoryRecord(song, singerId(), name(), pick(3) == 0 ? -1.0 : 1e9);
        break;
      }
      case 22: state_.restoreHistoryEntry(songId(), singerId(), name(), 5.0); break;
      case 23: {
        std::vector<HistoryPartner> pairs(pick(5));
        for (HistoryPartner& p : pairs) p = {pick(2) ? singerId() : 0, name()};
        state_.setHistoryPartners(historyEntryId(), pairs);
        break;
      }
      case 24: state_.play(); break;
      case 25: state_.pause(); break;
      case 26: state_.stop(); break;
      case 27: state_.setMusicVolume(static_cast<double>(pick(30)) / 10.0 - 1.0); break;
      case 28: if (pick(40) == 0) state_.resetEvent(); break;
      default:
        state_.upsertSong(testing::song("/m/" + std::to_string(pick(300)) + ".mp3", name(),
                                        kProviders[pick(std::size(kProviders))]));
        break;
    }
  }

  std::mt19937 random_;
};

// `commands` steps from `seed`, checking after each and round-tripping undo
// and redo after every seventh.
inline void runRandomSequence(uint32_t seed, int commands) {
  RandomRun run(seed);
  for (int i = 0; i < 20; ++i) run.state_.upsertSong(testing::song("/m/" + std::to_string(i) + ".mp3"));
  for (int i = 0; i < commands; ++i) {
    run.step();
    ASSERT_NO_FATAL_FAILURE(expectInvariants(run.state_)) << "after command " << i;
    if (i % 7 == 0) {
      ASSERT_NO_FATAL_FAILURE(run.checkUndoRedoRoundTrip()) << "after command " << i;
    }
    ASSERT_NO_FATAL_FAILURE(expectInvariants(run.state_)) << "after undo and redo " << i;
  }
  EXPECT_GT(run.roundTrips_, static_cast<size_t>(commands / 100));  // the run really exercised undo and redo
}

}  // namespace kolo::core::random_run
