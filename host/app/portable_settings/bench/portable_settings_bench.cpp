// A portable document near its 1 MiB limit. Targets: one save (read, merge,
// indent, atomic replace) under 30 ms; an unchanged poll tick under 50 µs.
#include "portable_settings/portable_settings_document.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace kolo::qtquick {
namespace {

QJsonObject nearlyFullDocument() {
  QJsonArray tracks;
  for (int i = 0; i < 18000; ++i) tracks.append(QStringLiteral("/music/Artist %1/Album/Track %1.mp3").arg(i));
  return {{QStringLiteral("version"), 1},
          {QStringLiteral("filler"), QJsonObject{{QStringLiteral("tracks"), tracks},
                                                 {QStringLiteral("volume"), 0.5}}},
          {QStringLiteral("handAdded"), QJsonObject{{QStringLiteral("note"), QStringLiteral("kept")}}}};
}

void BM_PortableSave(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kolo.json"));
  const QJsonObject document = nearlyFullDocument();
  if (!writePortableSettingsDocument(path, document).ok) state.SkipWithError("first write failed");
  QJsonObject settings = document;
  settings.remove(QStringLiteral("handAdded"));
  double volume = 0;
  for (auto _ : state) {
    settings.insert(QStringLiteral("version"), volume += 1);
    benchmark::DoNotOptimize(writePortableSettingsDocument(path, settings));
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PortableSave)->Unit(benchmark::kMillisecond);

void BM_UnchangedPollTick(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kolo.json"));
  const PortableWriteResult written = writePortableSettingsDocument(path, nearlyFullDocument());
  for (auto _ : state) {
    const qint64 modified = portableSettingsModifiedMs(path);
    benchmark::DoNotOptimize(modified == written.modifiedMs);
  }
}
BENCHMARK(BM_UnchangedPollTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolo::qtquick
