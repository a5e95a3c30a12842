#include "state/state_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

struct State {
  std::vector<StateSingerRow> singers{{3, 1}, {1, 1}};
  std::vector<StateQueueRow> queue{{5, 1, 1, 0, 0}, {2, 3, 1, 0, 0}};
  std::vector<StateHistoryRow> history{{4, 0, 1, 0, 10.5}, {1, 9, 1, 0, 0}};
  uint32_t live = 1, excluded = 0;
  int32_t next_singer = 4, next_queue = 6, next_history = 5;
  uint32_t playback = 1;
  double volume = 0.5;
  std::vector<int32_t> scratch = std::vector<int32_t>(16, -1);
  uint64_t capacity = 16;

  uint64_t total() const { return singers.size() + queue.size() + history.size(); }
  NativeStatus run() {
    return kolo_state_records_build(singers.empty() ? nullptr : singers.data(), singers.size(),
                                    queue.empty() ? nullptr : queue.data(), queue.size(),
                                    history.empty() ? nullptr : history.data(), history.size(),
                                    live, excluded, next_singer, next_queue, next_history,
                                    playback, volume, capacity ? scratch.data() : nullptr, capacity);
  }
};

TEST(StateRecords, ConsistentStateLeavesSortedIdsInScratch) {
  State s;
  auto status = s.run();
  ASSERT_EQ(status.kind, KOLO_STATUS_OK);
  EXPECT_EQ(std::vector<int32_t>(s.scratch.begin(), s.scratch.begin() + 6),
            (std::vector<int32_t>{1, 3, 2, 5, 1, 4}));

  State empty;
  empty.singers.clear();
  empty.queue.clear();
  empty.history.clear();
  empty.live = 0;
  empty.playback = 0;
  empty.next_singer = empty.next_queue = empty.next_history = 1;
  empty.capacity = 0;
  EXPECT_EQ(empty.run().kind, KOLO_STATUS_OK);
  empty.next_singer = 0;
  auto status0 = empty.run();
  EXPECT_EQ(status0.kind, KOLO_STATUS_MALFORMED);
  EXPECT_EQ(status0.position, 0u);
}

TEST(StateRecords, FirstFailingRuleGivesTheRowIndex) {
  // S = 2, Q = 2, H = 2, T = 6
  struct Case {
    const char* name;
    std::function<void(State&)> change;
    uint64_t index;
  };
  const Case cases[] = {
      {"singer id 0", [](State& s) { s.singers[1].singer_id = 0; }, 1},
      {"singer without a name", [](State& s) { s.singers[0].name_present = 0; }, 0},
      {"singer id at the counter", [](State& s) { s.next_singer = 3; }, 0},
      {"duplicate singers", [](State& s) { s.singers[1].singer_id = 3; s.playback = 7; }, 0},
      {"queue singer absent", [](State& s) { s.queue[1].singer_id = 2; }, 3},
      {"queue song unresolved", [](State& s) { s.queue[0].song_resolved = 0; }, 2},
      {"queue reserved word", [](State& s) { s.queue[0].reserved = 1; }, 2},
      {"duplicate queue ids", [](State& s) { s.queue[1].entry_id = 5; }, 2},
      {"queue id at the counter", [](State& s) { s.next_queue = 5; }, 2},
      {"history id 0", [](State& s) { s.history[1].entry_id = 0; }, 5},
      {"negative history singer", [](State& s) { s.history[0].singer_reference = -1; }, 4},
      {"history played slightly negative", [](State& s) { s.history[0].played_at = -0.001; }, 4},
      {"history played NaN", [](State& s) { s.history[0].played_at = std::nan(""); }, 4},
      {"duplicate history ids", [](State& s) { s.history[1].entry_id = 4; }, 4},
      {"history id at the counter", [](State& s) { s.next_history = 4; }, 4},
      {"infinite volume", [](State& s) { s.volume = INFINITY; }, 4},
      {"playing without a live row", [](State& s) { s.live = 0; }, 6},
      {"unknown playback state", [](State& s) { s.playback = 3; }, 6},
  };
  for (const auto& c : cases) {
    State s;
    c.change(s);
    auto status = s.run();
    EXPECT_EQ(status.kind, KOLO_STATUS_MALFORMED) << c.name;
    EXPECT_EQ(status.position, c.index) << c.name;
  }
}

TEST(StateRecords, ExcludedHistorySkipsHistoryChecks) {
  State s;
  s.history.clear();
  s.excluded = 1;
  s.volume = std::nan("");
  s.next_history = 0;
  EXPECT_EQ(s.run().kind, KOLO_STATUS_OK);
  State played;
  played.history[0].played_at = -0.0;
  EXPECT_EQ(played.run().kind, KOLO_STATUS_OK);
}

TEST(StateRecords, LimitsComeBeforeBufferAndPointerRules) {
  State s;
  s.singers.assign(10001, {1, 1});
  auto status = s.run();
  EXPECT_EQ(status.kind, KOLO_STATUS_TOO_MANY);
  EXPECT_EQ(status.expected, 10000u);
  EXPECT_EQ(status.actual, 10001u);

  State excluded;
  excluded.excluded = 1;
  excluded.queue.resize(1);
  excluded.history.resize(1);
  status = excluded.run();
  EXPECT_EQ(status.kind, KOLO_STATUS_TOO_MANY);
  EXPECT_EQ(status.expected, 100000u);
  EXPECT_EQ(status.actual, 1u);

  State flags;
  flags.live = 2;
  EXPECT_EQ(flags.run().kind, KOLO_STATUS_TOO_MANY);
  State no_live_row;
  no_live_row.queue.clear();
  EXPECT_EQ(no_live_row.run().kind, KOLO_STATUS_TOO_MANY);

  State small;
  small.capacity = small.total() - 1;
  small.singers[0].singer_id = 0;
  status = small.run();
  EXPECT_EQ(status.kind, KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(status.expected, small.total());
  EXPECT_EQ(status.actual, small.total() - 1);
  status = kolo_state_records_build(nullptr, 2, nullptr, 0, nullptr, 0, 0, 0, 1, 1, 1, 0, 0,
                                    nullptr, 1);
  EXPECT_EQ(status.kind, KOLO_STATUS_BUFFER_TOO_SMALL) << "before the null array is looked at";
}

TEST(StateRecords, PointerRules) {
  State s;
  auto run_with = [&](const StateSingerRow* singers, int32_t* scratch, uint64_t capacity) {
    return kolo_state_records_build(singers, s.singers.size(), s.queue.data(), s.queue.size(),
                                    s.history.data(), s.history.size(), 1, 0, 4, 6, 5, 1, 0.5,
                                    scratch, capacity)
        .kind;
  };
  EXPECT_EQ(run_with(s.singers.data(), nullptr, 16), KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(run_with(s.singers.data(), s.scratch.data(), uint64_t{1} << 61), KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(run_with(nullptr, s.scratch.data(), 16), KOLO_STATUS_INVALID_ARGUMENT);
  auto* odd = reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(s.scratch.data()) + 2);
  EXPECT_EQ(run_with(s.singers.data(), odd, 8), KOLO_STATUS_INVALID_ARGUMENT);
  auto* singers_as_scratch = reinterpret_cast<int32_t*>(s.singers.data());
  EXPECT_EQ(run_with(s.singers.data(), singers_as_scratch, 6), KOLO_STATUS_INVALID_ARGUMENT);
}

}  // namespace
