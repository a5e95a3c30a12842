// Making and checking a record (target: at most 30 ms each at the full
// 50,000 rounds) and sealing and opening a store of 50 records (under 1 ms).
#include "profile_security/profile_password.h"
#include "profile_security/profile_security_envelope.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kolo::qtquick;

void MakeRecord(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(makeProfilePasswordHash(QStringLiteral("correct horse")));
  state.SetLabel("target <= 30 ms");
}

void CheckRecord(benchmark::State& state) {
  const QJsonObject record = makeProfilePasswordHash(QStringLiteral("correct horse"));
  for (auto _ : state) benchmark::DoNotOptimize(passwordRecordMatches(record, QStringLiteral("correct horse")));
  state.SetLabel("target <= 30 ms");
}

QJsonObject storeOfFiftyRecords() {
  const QJsonObject record = makeProfilePasswordHash(QStringLiteral("correct horse"));
  QJsonObject profiles;
  for (int i = 0; i < 50; ++i) profiles.insert(QStringLiteral("profile-%1").arg(i), record);
  return normalizedProfileSecurityStore({{QStringLiteral("profiles"), profiles}});
}

void SealFiftyRecords(benchmark::State& state) {
  const QJsonObject store = storeOfFiftyRecords();
  for (auto _ : state) benchmark::DoNotOptimize(sealProfileSecurityEnvelope(store));
  state.SetLabel("target < 1 ms");
}

void OpenFiftyRecords(benchmark::State& state) {
  const QJsonObject envelope = sealProfileSecurityEnvelope(storeOfFiftyRecords());
  for (auto _ : state) {
    bool opened = false;
    benchmark::DoNotOptimize(openProfileSecurityEnvelope(envelope, opened));
    if (!opened) state.SkipWithError("store did not open");
  }
  state.SetLabel("target < 1 ms");
}

}  // namespace

BENCHMARK(MakeRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(SealFiftyRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenFiftyRecords)->Unit(benchmark::kMicrosecond);
