// Lane 1 with no-op work: the round trip from submit to the completion on the
// GUI thread, one job at a time (targets: p99 < 2 ms) and with the lane kept
// full (target: at least 20,000 jobs a second).
#include "work_queue/media_work_queue.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "kolo_media_work_queue_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

void BM_GeneralLaneRoundTrip(benchmark::State& state) {
  application();
  KoloMediaWorkQueue queue;
  std::vector<double> micros;
  for (auto _ : state) {
    bool done = false;
    const auto start = std::chrono::steady_clock::now();
    queue.submit([] { return QVariantMap{}; }, [&](const QVariantMap&) { done = true; },
                 KoloMediaWorkQueue::GeneralLane);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_GeneralLaneRoundTrip)->Iterations(20000);

void BM_GeneralLaneThroughput(benchmark::State& state) {
  application();
  KoloMediaWorkQueue queue;
  constexpr int jobs = 20000;
  // Two running plus the waiting limit keep the lane full without a refusal.
  constexpr int inFlight = 2 + 32;
  for (auto _ : state) {
    int submitted = 0, completed = 0;
    while (completed < jobs) {
      while (submitted < jobs && submitted - completed < inFlight) {
        queue.submit([] { return QVariantMap{}; }, [&](const QVariantMap&) { ++completed; },
                     KoloMediaWorkQueue::GeneralLane);
        ++submitted;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
  }
  state.counters["jobs_per_s"] = benchmark::Counter(double(jobs) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeneralLaneThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
