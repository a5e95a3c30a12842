// Music decisions over a 10,000-track playlist with all but one track consumed.
#include <benchmark/benchmark.h>

#include "music/deck_transport.h"
#include "music/playlists.h"
#include "music/sequencing.h"

namespace {

using namespace kolo::music;

struct Fixture {
  QStringList tracks;
  ConsumedTracks consumed;
  Fixture() {
    for (int i = 0; i < 10000; ++i) tracks << QStringLiteral("/music/track-%1.mp3").arg(i);
    for (int i = 0; i < 9999; ++i) consumed.insert(tracks[i]);
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_SelectNextTrack(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(selectFillerTrackState(f.tracks, f.consumed, true, true, true, 0));
}
BENCHMARK(BM_SelectNextTrack);

void BM_FinishPlan(benchmark::State& state) {
  const Fixture& f = fixture();
  const FillerDecks decks{kDeckPaused, kDeckPlaying, 0, 1};
  for (auto _ : state)
    benchmark::DoNotOptimize(planFillerDeckFinished(f.tracks, f.consumed, f.consumed, false, true, false, decks));
}
BENCHMARK(BM_FinishPlan);

void BM_CrossfadePlan(benchmark::State& state) {
  const Fixture& f = fixture();
  const FillerDecks decks{kDeckPlaying, kDeckIdle, 0, -1};
  for (auto _ : state) benchmark::DoNotOptimize(planFillerCrossfade(f.tracks, f.consumed, f.consumed, true, decks, 4));
}
BENCHMARK(BM_CrossfadePlan);

void BM_PreloadCandidates16(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state)
    benchmark::DoNotOptimize(fillerPreloadCandidates(f.tracks, f.tracks[0], f.tracks[1], 0, 1, 16));
}
BENCHMARK(BM_PreloadCandidates16);

void BM_AddFolderOf10000(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(addFillerTracksState(f.tracks, {}, -1, true));
}
BENCHMARK(BM_AddFolderOf10000);

}  // namespace
