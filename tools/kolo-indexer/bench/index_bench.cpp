// Song index speed: walk and build of a synthetic media tree, opening, and
// search latency by query length and edit distance.
#include "index/open_generation.h"
#include "index/key_forms.h"
#include "index/search.h"
#include "indexer/build_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One generated media tree per size, kept in the temp folder between runs.
const std::string& corpus(int64_t files) {
  static std::map<int64_t, std::string> made;
  auto& path = made[files];
  if (path.empty()) {
    path = (fs::temp_directory_path() / ("kolo-index-bench-corpus-" + std::to_string(files))).string();
    if (!fs::exists(path + "/.complete")) {
      fs::remove_all(path);
      const std::string command = std::string("python3 ") + KOLO_SOURCE_ROOT + "/scripts/make-media-corpus.py '" +
                                  path + "' " + std::to_string(files) + " && touch '" + path + "/.complete'";
      if (std::system(command.c_str()) != 0) std::abort();
    }
  }
  return path;
}

// A built and opened index per size.
const kolo::index::OpenGeneration& generation(int64_t files) {
  static std::map<int64_t, std::unique_ptr<kolo::index::OpenGeneration>> opened;
  auto& g = opened[files];
  if (!g) {
    const std::string out = corpus(files) + "-index";
    if (!fs::exists(out + "/manifest.json") && !kolo::indexer::build_index({corpus(files)}, out)) std::abort();
    auto result = kolo::index::open_index(out);
    if (!result) std::abort();
    g = std::move(*result);
  }
  return *g;
}

double peak_rss_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WalkAndBuild(benchmark::State& state) {
  const std::string& media = corpus(state.range(0));
  const std::string out = media + "-bench-build";
  kolo::index::BuildStats stats;
  for (auto _ : state) {
    auto built = kolo::indexer::build_index({media}, out);
    if (!built) {
      state.SkipWithError(built.error().c_str());
      return;
    }
    stats = *built;
  }
  state.counters["files_per_s"] =
      benchmark::Counter(static_cast<double>(stats.tracks), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["keys"] = static_cast<double>(stats.keys);
  state.counters["keys_fst_bytes"] = static_cast<double>(stats.index_bytes);
  state.counters["peak_rss_MiB"] = peak_rss_mib();
  fs::remove_all(out);
}
BENCHMARK(BM_WalkAndBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Open(benchmark::State& state) {
  (void)generation(state.range(0));
  const std::string out = corpus(state.range(0)) + "-index";
  for (auto _ : state) {
    auto opened = kolo::index::open_index(out);
    if (!opened) state.SkipWithError(opened.error().c_str());
    benchmark::DoNotOptimize(opened);
  }
}
BENCHMARK(BM_Open)->Arg(100000)->Unit(benchmark::kMillisecond);

const std::vector<std::vector<std::string>> kQueries = {
    {"rhapsody", "standrd", "catalg", "venu", "artist", "bohemian", "4242", "zzzz"},
    {"venue standard 4242", "catalog artst 42", "standard venue 977", "bohemian rapsody queen",
     "artist catalog 314", "venue stnadard 12345", "zzzz nonexistent karaoke", "catalog 7 standard"},
    {"catalog artist 42 venue standard 4242 karaoke night", "venue standard 999 catalog artist 999 live tonight",
     "bohemian rapsody queen greatest hits live at wembley", "catalg artst 5 venu standrd 5005 duet version",
     "artist catalog standard venue 31337 one two three", "zzzz nonexistent karaoke song with many words here",
     "standard venue 77777 catalog artist 777 remaster edit", "night karaoke venue catalog standard artist 1 2"},
};

// The host's search: prefix and fuzzy matches of every candidate, first 100 songs.
void BM_Search(benchmark::State& state) {
  const auto& g = generation(100000);
  const auto& queries = kQueries[static_cast<size_t>(state.range(0))];
  const auto distance = static_cast<uint32_t>(state.range(1));
  std::vector<double> latencies;
  size_t i = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto numbers = kolo::index::search_core(g, kolo::index::normalize_key(queries[i++ % queries.size()]),
                                            distance, true, true);
    if (numbers) benchmark::DoNotOptimize(kolo::index::collect_ordinals(g, *numbers, 100));
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["p50_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_Search)
    ->ArgNames({"words_1_3_8", "distance"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
