// The recovery and event state checks run on every autosave of a large show.
#include "persisted_events/persisted_events.h"
#include "state/state_records.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kSingers = 10000;
constexpr uint64_t kQueue = 100000, kHistory = 100000;

void BM_RecoverySnapshotCheck(benchmark::State& state) {
  const kolo_recovery_header header{2, 0, 64, kQueue, kHistory};
  std::vector<kolo_recovery_singer_record> singers;
  for (int32_t id = 1; id <= kSingers; ++id) singers.push_back({id, 1, 8});
  std::vector<kolo_recovery_entry_record> entries(kQueue + kHistory + 1);
  for (uint64_t i = 0; i < entries.size(); ++i) {
    auto& e = entries[i];
    const bool history = i >= kQueue && i < kQueue + kHistory;
    e.singer_id = static_cast<int32_t>(i % kSingers) + 1;
    e.song_id = static_cast<int32_t>(i) + 1;
    e.flags = KOLO_ENTRY_OBJECT | KOLO_ENTRY_PATH_SET | KOLO_ENTRY_PROVIDER_PRESENT |
              KOLO_ENTRY_PROVIDER_TEXT | KOLO_ENTRY_PARTNERS_PRESENT | KOLO_ENTRY_PARTNERS_LIST |
              (history ? KOLO_ENTRY_FROM_HISTORY : 0);
    e.provider_utf16_length = 2;
    e.provider_byte_count = 2;
    std::memcpy(e.provider, "SC", 2);
    const int32_t partner = e.singer_id % kSingers + 1;
    e.partner_count = 1;
    e.partners[0] = {partner, 15, static_cast<double>(partner), 6};
  }
  for (auto _ : state) {
    int32_t valid = kolo_events_build_recovery(&header, singers.data(), singers.size(),
                                               entries.data(), entries.size());
    if (valid != 1) state.SkipWithError("snapshot judged invalid");
    benchmark::DoNotOptimize(valid);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_RecoverySnapshotCheck)->Unit(benchmark::kMillisecond);

void BM_EventStateCheck(benchmark::State& state) {
  std::vector<StateSingerRow> singers;
  for (int32_t id = kSingers; id >= 1; --id) singers.push_back({id, 1});
  std::vector<StateQueueRow> queue;
  for (uint64_t j = 0; j <= kQueue; ++j) {  // the live row last
    queue.push_back({static_cast<int32_t>(kQueue + 1 - j), static_cast<int32_t>(j % kSingers) + 1,
                     1, 0, 0});
  }
  std::vector<StateHistoryRow> history;
  for (uint64_t i = 0; i < kHistory; ++i) {
    history.push_back({static_cast<int32_t>((i * 7919) % kHistory) + 1, 0, 1, 0, 1.0 * i});
  }
  std::vector<int32_t> scratch(singers.size() + queue.size() + history.size());
  for (auto _ : state) {
    NativeStatus status = kolo_state_records_build(
        singers.data(), singers.size(), queue.data(), queue.size(), history.data(), history.size(),
        1, 0, kSingers + 1, static_cast<int32_t>(kQueue) + 2, static_cast<int32_t>(kHistory) + 1, 1,
        0.8, scratch.data(), scratch.size());
    if (status.kind != KOLO_STATUS_OK) state.SkipWithError("state judged inconsistent");
    benchmark::DoNotOptimize(status);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scratch.size()));
}
BENCHMARK(BM_EventStateCheck)->Unit(benchmark::kMillisecond);

}  // namespace
