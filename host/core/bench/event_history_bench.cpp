// Recorded edits on a busy night: 500 singers and 10,000 queued entries.
#include "event/event_state.h"
#include "history/operator_history.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace kolo::core {
namespace {

struct BusyEvent {
  EventState state;
  OperatorHistory history;
  int32_t song = 0;

  BusyEvent() {
    for (int i = 0; i < 200; ++i) {
      SongRecord s;
      s.path = "/media/song" + std::to_string(i) + ".mp3";
      s.title = "Song " + std::to_string(i);
      const int32_t id = state.upsertSong(std::move(s));
      if (i == 0) song = id;
    }
    std::vector<int32_t> singers;
    for (int i = 0; i < 500; ++i) singers.push_back(state.addSinger("Singer " + std::to_string(i)));
    for (int i = 0; i < 10000; ++i) state.enqueueForSinger(song + i % 200, singers[i % 500]);
  }
};

using Clock = std::chrono::steady_clock;

void reportP99(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_RecordedEnqueue(benchmark::State& state) {
  BusyEvent event;
  const int32_t singer = event.state.singers()[250].id;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    event.history.begin(event.state);
    const int32_t entry = event.state.enqueueForSinger(event.song, singer);
    const bool stored = event.history.commit(event.state);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(entry);
    benchmark::DoNotOptimize(stored);
    state.PauseTiming();
    event.history.undo(event.state);  // keep the queue at 10,000 entries
    state.ResumeTiming();
  }
  reportP99(state, micros);
}
BENCHMARK(BM_RecordedEnqueue)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_UndoOfAMove(benchmark::State& state) {
  BusyEvent event;
  std::vector<double> micros;
  // Entry 9000 belongs to the first singer, like entry 0: move it before that one.
  const QueueEntry& moving = event.state.queue()[9000];
  const int32_t firstOfSinger = event.state.queue()[0].id;
  event.history.begin(event.state);
  event.state.moveQueuedEntryToSingerBefore(moving.id, moving.singerId, firstOfSinger);
  event.history.commit(event.state);
  const OperatorHistoryStep& step = event.history.undoSteps().back();
  state.counters["link_changes"] = static_cast<double>(step.queue.links.size());
  state.counters["record_changes"] = static_cast<double>(step.queue.changes.size());
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool undone = event.history.undo(event.state);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(undone);
    state.PauseTiming();
    event.history.redo(event.state);
    state.ResumeTiming();
  }
  reportP99(state, micros);
}
BENCHMARK(BM_UndoOfAMove)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
}  // namespace kolo::core
