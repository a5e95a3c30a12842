// The media folder scan over the song index's generated corpus, warm cache
// (target: under twice the indexer's walk of the same tree, BM_WalkAndBuild
// in the indexer's benchmarks).
#include "library/media_scan.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Its own copy of the generated tree: the scan writes sidecars beside songs
// with CD+G companions.
std::string corpus(int64_t files) {
  const std::string path =
      (fs::temp_directory_path() / ("kolo-scan-bench-corpus-" + std::to_string(files))).string();
  if (!fs::exists(path + "/.complete")) {
    fs::remove_all(path);
    const std::string command = std::string("python3 ") + KOLO_SOURCE_ROOT + "/scripts/make-media-corpus.py '" + path +
                                "' " + std::to_string(files) + " && touch '" + path + "/.complete'";
    if (std::system(command.c_str()) != 0) std::abort();
  }
  return path;
}

void BM_ScanFolder(benchmark::State& state) {
  const std::string media = corpus(state.range(0));
  kolo::core::collectMediaFolderSongs(media);  // warms the cache and writes the sidecars once
  size_t songs = 0;
  for (auto _ : state) songs = kolo::core::collectMediaFolderSongs(media).size();
  state.counters["songs"] = static_cast<double>(songs);
  state.counters["files_per_s"] =
      benchmark::Counter(static_cast<double>(songs), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScanFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
