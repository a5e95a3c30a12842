// From a soundboard press to the clip's address for a warm 1 MB clip: the
// read on the media work queue and the hand-over on the GUI thread.
// Target: < 30 ms.
#include "operator_state/operator_state.h"
#include "testing/bench_application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace kolo::qtquick {
namespace {

bool waitFor(const std::function<bool()>& ready) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void BM_SoundboardPressToAddressWarmClip(benchmark::State& state) {
  ensureBenchApplication();
  QTemporaryDir& home = benchHome();
  KoloQtQuickOperatorState operatorState;
  if (!waitFor([&] { return !operatorState.soundboardClips().isEmpty(); })) {
    state.SkipWithError("the soundboard did not load");
    return;
  }
  const QString clip = home.filePath("big-clip.mp3");
  {
    QFile file(clip);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(1 << 20, '\x33'));
  }
  operatorState.editSoundboardClip(-1, QStringLiteral("Big"), clip);
  const int index = static_cast<int>(operatorState.soundboardClips().size()) - 1;
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    operatorState.playSoundboardClip(index);
    if (!waitFor([&] { return !operatorState.soundboardMediaUrl().isEmpty(); })) {
      state.SkipWithError("the clip did not load");
      return;
    }
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    operatorState.finishSoundboardClip();
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_SoundboardPressToAddressWarmClip)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace kolo::qtquick
