// A portable document near its 1 MiB limit. Targets: one save (read, merge,
// indent, atomic replace) under 30 ms; an unchanged poll tick under 50 µs;
// exporting or re-applying 4096 lyric choices within the 10 ms document
// build and the 20 ms apply.
#include "portable_settings/portable_settings_document.h"
#include "settings/lyric_choice_records.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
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

QJsonObject fullLyricSelections() {
  const QJsonObject choice{{QStringLiteral("kind"), QStringLiteral("synchronized")},
                           {QStringLiteral("language"), QStringLiteral("eng")},
                           {QStringLiteral("description"), QStringLiteral("Lead vocal")}};
  QJsonObject selections;
  for (int i = 0; i < 4096; ++i) selections.insert(QStringLiteral("%1").arg(i, 64, 16, QLatin1Char('0')), choice);
  return selections;
}

void BM_LyricSelectionsExport(benchmark::State& state) {
  QTemporaryDir dir;
  QSettings store(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
  if (!applyLyricSelections(store, fullLyricSelections())) state.SkipWithError("import failed");
  for (auto _ : state) benchmark::DoNotOptimize(lyricSelectionsJson(store));
}
BENCHMARK(BM_LyricSelectionsExport)->Unit(benchmark::kMillisecond);

// The common case of a reload: every choice already stored as it is.
void BM_LyricSelectionsUnchangedImport(benchmark::State& state) {
  QTemporaryDir dir;
  QSettings store(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
  const QJsonObject selections = fullLyricSelections();
  if (!applyLyricSelections(store, selections)) state.SkipWithError("import failed");
  for (auto _ : state) benchmark::DoNotOptimize(applyLyricSelections(store, selections));
}
BENCHMARK(BM_LyricSelectionsUnchangedImport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
