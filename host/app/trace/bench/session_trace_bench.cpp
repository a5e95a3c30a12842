// Eight threads writing 20,000 events each into one session trace: the
// latency of every call (target: p99 below 100 µs), then the surviving log
// parts are checked for torn lines and strictly increasing sequence numbers.
#include "trace/log_file.h"
#include "trace/session_trace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kEventsPerThread = 20000;

struct LogCheck {
  qint64 lines = 0;
  qint64 torn = 0;
  bool increasing = true;
};

LogCheck checkLogParts(const QString& logPath) {
  const QByteArray path = QFile::encodeName(logPath);
  LogCheck check;
  qint64 last = 0;
  for (const QByteArray& part : {kolo::trace::previousPartPath(path), path}) {
    QFile file(QFile::decodeName(part));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) ++check.torn;
    for (const QByteArray& line : bytes.split('\n')) {
      if (line.isEmpty()) continue;
      const QJsonDocument document = QJsonDocument::fromJson(line);
      if (!document.isObject()) {
        ++check.torn;
        continue;
      }
      ++check.lines;
      const qint64 sequence = document.object().value("sequence").toInteger();
      check.increasing = check.increasing && sequence > last;
      last = sequence;
    }
  }
  return check;
}

double percentile(std::vector<double>& samples, double fraction) {
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

void BM_SessionTraceEightWriters(benchmark::State& state) {
  QTemporaryDir root;
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root.path()));
  std::vector<std::vector<double>> latencies(kThreads);
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
      threads.emplace_back([&latencies, thread] {
        auto& mine = latencies[thread];
        mine.reserve(kEventsPerThread);
        for (int event = 0; event < kEventsPerThread; ++event) {
          const auto start = std::chrono::steady_clock::now();
          writeSessionTraceEvent("queue.add.result",
                                 {{"singerId", thread}, {"count", event}, {"duplicate", false}, {"from", "remote"}});
          mine.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
      });
    for (auto& thread : threads) thread.join();
  }
  std::vector<double> all;
  for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
  const LogCheck check = checkLogParts(sessionTraceFilePath());
  state.counters["p50_us"] = percentile(all, 0.50);
  state.counters["p99_us"] = percentile(all, 0.99);
  state.counters["max_us"] = *std::max_element(all.begin(), all.end());
  state.counters["lines_kept"] = static_cast<double>(check.lines);
  state.counters["torn_lines"] = static_cast<double>(check.torn);
  state.counters["sequence_increasing"] = check.increasing ? 1 : 0;
}

BENCHMARK(BM_SessionTraceEightWriters)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
