// Target: the eight rows of a busy show < 50 us per read (the bar reads them
// after every change of the operator state).
#include "tonight_bar/tonight_bar_rows.h"

#include <benchmark/benchmark.h>

namespace {

void TonightBarRowsOfABusyShow(benchmark::State& state) {
  kolo::tonight_bar::TonightBarValues v;
  v.profileName = QStringLiteral("Friday Host");
  v.venueName = QStringLiteral("Blue Bar");
  v.songCount = 42000;
  v.selectedSingerIndex = 3;
  v.audienceVisible = v.audienceFullscreen = true;
  v.audienceScreenIndex = 1;
  v.displayLabels = {QStringLiteral("1: Laptop (1920 x 1080)"),
                     QStringLiteral("2: TV (3840 x 2160)")};
  v.displayCount = 2;
  v.remoteQueueEnabled = true;
  v.currentSinger = QStringLiteral("Ann");
  v.currentTitle = QStringLiteral("Hit");
  v.playbackStatus = QStringLiteral("playing");
  for (auto _ : state) benchmark::DoNotOptimize(kolo::tonight_bar::tonightBarRows(v));
}
BENCHMARK(TonightBarRowsOfABusyShow)->Unit(benchmark::kMicrosecond);

}  // namespace
