// Folding throughput in names per second.
#include "unicode_fold/unicode_fold.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void fold_names(benchmark::State& state, const std::vector<std::string>& names) {
  for (auto _ : state) {
    for (const auto& name : names) benchmark::DoNotOptimize(kolo::unicode_fold::fold_bytes(name));
  }
  state.counters["names/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * names.size()), benchmark::Counter::kIsRate);
}

void BM_FoldAsciiNames(benchmark::State& state) {
  fold_names(state, {"Artist Name - Song Title (Karaoke Version).mp3", "SC8123-07 - Some Band - Hit Song.cdg",
                     "Queen - Bohemian Rhapsody.MP3", "01 Track.zip"});
}
BENCHMARK(BM_FoldAsciiNames);

void BM_FoldNonAsciiNames(benchmark::State& state) {
  fold_names(state, {"Beyonc\u00E9 - D\u00E9j\u00E0 Vu.mp3", "Mot\u00F6rhead - \u00C5ce of Sp\u00E4des.cdg",
                     "\uD55C\uAD6D \uB178\uB798 - \uC0AC\uB791.mp3", "\u0395\u039B\u039B\u0391\u0394\u0391 - \u03A3\u03C4\u03B1.zip"});
}
BENCHMARK(BM_FoldNonAsciiNames);

}  // namespace
