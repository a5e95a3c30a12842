// A three-word library search over 100,000 songs (target: p95 under 15 ms).
#include "library/library_search.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<kolo::core::SongRecord> library() {
  static const char* const kWords[] = {"love", "night", "dance", "heart", "fire", "rain", "queen", "road",
                                       "dream", "light", "blue", "wild", "home", "time", "gold", "sky"};
  std::vector<kolo::core::SongRecord> songs(100000);
  uint32_t seed = 7;
  auto word = [&] {
    seed = seed * 1103515245u + 12345u;
    return std::string(kWords[(seed >> 16) % 16]);
  };
  for (size_t i = 0; i < songs.size(); ++i) {
    auto& s = songs[i];
    s.id = static_cast<int32_t>(i + 1);
    s.artist = word() + " " + word();
    s.title = word() + " " + word() + " " + word();
    s.path = "/media/karaoke/" + s.artist + "/SF" + std::to_string(i) + " - " + s.artist + " - " + s.title + ".mp3";
    s.karaokeProvider = "SF";
  }
  return songs;
}

void BM_SearchThreeWords(benchmark::State& state) {
  const auto songs = library();
  for (auto _ : state) {
    auto found = kolo::core::searchSongs(songs, "Love Night Fire", 0, static_cast<int32_t>(state.range(0)), 0);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SearchThreeWords)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(20)->ReportAggregatesOnly(true);

}  // namespace
