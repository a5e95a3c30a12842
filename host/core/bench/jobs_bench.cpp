// Song index import of a 100k-track generation, event snapshot capture over a
// long unchanged history, and the round trip of a "state" job.
#include "api/core_handle.h"
#include "handles/kolo_core_handles.h"
#include "jobs/kolo_operation_jobs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A generation in the indexer's layout: six columns, paths below the root.
fs::path generation(int tracks) {
  const fs::path dir = fs::temp_directory_path() / ("kolo-bench-generation-" + std::to_string(::getpid()));
  if (fs::exists(dir / "tracks.tsv")) return dir;
  fs::create_directories(dir);
  std::ofstream(dir / "manifest.json") << R"({"schema":"kolo.fst-index.v1","mediaRoot":"/srv/karaoke","tracks":)"
                                       << tracks << "}";
  std::ofstream table(dir / "tracks.tsv", std::ios::binary);
  table << "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider\n";
  for (int i = 0; i < tracks; ++i) {
    const std::string artist = "Catalog Artist " + std::to_string(i % 1000);
    const std::string title = "Venue Standard " + std::to_string(i);
    const std::string folder = "Disc " + std::to_string(i % 17) + "/Vol " + std::to_string(i % 7) + "/";
    table << i << '\t' << folder << artist << " - " << title << ".mp3\t"
          << (i % 20 == 0 ? folder + artist + " - " + title + ".cdg" : "") << '\t' << artist << '\t' << title
          << '\t' << (i % 10 == 0 ? "SC" : "") << '\n';
  }
  return dir;
}

void BM_ImportIndex100k(benchmark::State& state) {
  const fs::path dir = generation(100000);
  kolo_core* core = kolo_core_create();
  for (auto _ : state) {
    if (kolo_core_import_index(core, dir.c_str()) != 100000) state.SkipWithError(kolo_core_last_error(core));
  }
  kolo_core_destroy(core);
  fs::remove_all(dir);
}
BENCHMARK(BM_ImportIndex100k)->Unit(benchmark::kMillisecond);

void BM_CaptureSnapshotUnchangedHistory(benchmark::State& state) {
  kolo_core* core = kolo_core_create();
  kolo::core::SongRecord song;
  song.path = "/srv/karaoke/song.mp3";
  song.title = "Song";
  song.artist = "Artist";
  for (int i = 0; i < 100000; ++i) core->state.appendHistoryRecord(song, 1, "Singer", 1.7e9 + i);
  for (int i = 0; i < 20; ++i) kolo_core_add_singer(core, ("Singer " + std::to_string(i)).c_str());
  kolo_event_snapshot_free(kolo_core_capture_event_snapshot(core));  // the shared copy
  for (auto _ : state) {
    kolo_event_snapshot* snapshot = kolo_core_capture_event_snapshot(core);
    benchmark::DoNotOptimize(snapshot);
    kolo_event_snapshot_free(snapshot);
  }
  kolo_core_destroy(core);
}
BENCHMARK(BM_CaptureSnapshotUnchangedHistory)->Unit(benchmark::kMicrosecond);

void BM_StateJobRoundTrip(benchmark::State& state) {
  kolo_operation_job_queue* queue = kolo_operation_job_queue_create();
  for (auto _ : state) {
    const uint64_t id = kolo_operation_job_submit(queue, "state");
    while (kolo_operation_job_query(queue, id) == 1 && kolo_operation_job_state(queue) < 2) {
      std::this_thread::yield();
    }
    kolo_operation_job_forget(queue, id);
  }
  kolo_operation_job_queue_destroy(queue);
}
BENCHMARK(BM_StateJobRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
