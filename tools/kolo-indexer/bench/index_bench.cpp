// Song index speed: walk and build of a synthetic media tree, opening, and
// search latency by query length and edit distance.
#include "index/open_generation.h"
#include "index/key_forms.h"
#include "index/keymap/key_map.h"
#include "index/search.h"
#include "indexer/build_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Assembling the key map of the 100k index from its keys, the one step of the
// build that runs on a single thread.
void BM_KeyMapAssembly(benchmark::State& state) {
  (void)generation(100000);
  std::vector<std::string> keys;
  {
    std::ifstream postings(corpus(100000) + "-index/postings.tsv");
    std::string line;
    while (std::getline(postings, line)) keys.push_back(line.substr(0, line.find('\t')));
  }
  for (auto _ : state) {
    kolo::index::KeyMapBuilder builder;
    uint64_t number = 0;
    for (const auto& key : keys) {
      if (!builder.add(key, number++)) state.SkipWithError("key map refused a key");
    }
    benchmark::DoNotOptimize(builder.finish());
  }
  state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_KeyMapAssembly)->Unit(benchmark::kMillisecond);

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

// 200 queries of 1, 3 and 8 words taken from the songs' names, each with one
// typo (two letters swapped or one dropped), as a singer types them.
std::vector<std::string> typo_queries(const kolo::index::OpenGeneration& g) {
  std::vector<std::string> queries;
  uint64_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
  const size_t lengths[] = {1, 3, 8};
  for (size_t i = 0; queries.size() < 200; ++i) {
    const auto song = g.songs[next() % g.songs.size()];
    std::string text = std::string(song.artist) + " " + std::string(song.title) + " live karaoke version";
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
      const size_t space = std::min(text.find(' ', at), text.size());
      if (space > at) words.push_back(text.substr(at, space - at));
      at = space + 1;
    }
    words.resize(std::min(words.size(), lengths[i % 3]));
    std::string& word = words[next() % words.size()];
    if (word.size() >= 4) {
      const size_t at = 1 + next() % (word.size() - 2);
      if (next() % 2) std::swap(word[at], word[at + 1]);
      else word.erase(at, 1);
    }
    std::string query;
    for (const auto& w : words) query += (query.empty() ? "" : " ") + w;
    queries.push_back(query);
  }
  return queries;
}

// The host's search over the typo queries: prefix and fuzzy matches, first 100
// songs; distance 2 for queries of 5 to 16 characters and 1 otherwise, or the
// distance given.
void BM_TypoSearch(benchmark::State& state) {
  const auto& g = generation(100000);
  static const auto queries = typo_queries(g);
  std::vector<double> latencies;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& query = queries[i++ % queries.size()];
    const uint32_t distance = state.range(0) >= 0 ? static_cast<uint32_t>(state.range(0))
                              : query.size() >= 5 && query.size() <= 16 ? 2 : 1;
    const auto start = Clock::now();
    auto numbers = kolo::index::search_core(g, kolo::index::normalize_key(query), distance, true, true);
    if (numbers) benchmark::DoNotOptimize(kolo::index::collect_ordinals(g, *numbers, 100));
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["p50_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_TypoSearch)->ArgName("distance")->Arg(-1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
