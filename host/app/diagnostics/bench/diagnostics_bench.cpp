// Diagnostics figures: the Status rows are rebuilt after every published
// refresh, so they must stay cheap; the dump blocks the window while it writes.
#include "diagnostics/diagnostic_dump.h"
#include "diagnostics/diagnostics_rows.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kolo::diagnostics {
namespace {

DiagnosticsInputs filledInputs() {
  DiagnosticsInputs in;
  in.storagePath = "/media/songs";
  in.storage = {{"path", "/media/songs"}, {"valid", true}, {"available", qint64(1) << 34}, {"total", qint64(1) << 40}};
  in.mediaFolder = "/media/songs";
  in.hardware = QJsonObject{{"audio", QJsonObject{{"outputCount", 2}, {"inputCount", 1}}},
                            {"video", QJsonObject{{"displayCount", 2}}}};
  in.cacheReady = true;
  in.cacheEntryBytes = 12u << 20;
  in.jobs.present = true;
  in.karaokeBuffer = {{"pendingBytes", 4096}, {"bytesFree", 2048}, {"bufferBytes", 8192}};
  in.cdg.frames = 9000;
  return in;
}

void BM_RefreshDiagnosticsRows(benchmark::State& state) {
  const DiagnosticsInputs in = filledInputs();
  for (auto _ : state) {
    const QList<DiagnosticRow> rows = buildDiagnosticsRows(in);
    benchmark::DoNotOptimize(diagnosticsStatusRowMaps(rows));
    benchmark::DoNotOptimize(diagnosticsRowLines(rows));
  }
}
BENCHMARK(BM_RefreshDiagnosticsRows);

void BM_WriteDiagnosticDump(benchmark::State& state) {
  QTemporaryDir dir;
  DiagnosticDumpInputs in;
  in.createdAt = QDateTime::currentDateTimeUtc();
  in.system = diagnosticSystemInfo();
  for (int i = 0; i < 40; ++i)
    in.timings.append(QJsonObject{{"name", QStringLiteral("Label.%1").arg(i)}, {"count", 100}, {"maximum", 3.0}});
  for (auto _ : state) {
    in.environment = diagnosticDumpEnvironment(QProcessEnvironment::systemEnvironment());
    const QJsonObject dump = buildDiagnosticDump(buildDiagnosticDumpSections(in));
    benchmark::DoNotOptimize(writeDiagnosticDumpFile(dir.path(), "bench.json", dump));
  }
}
BENCHMARK(BM_WriteDiagnosticDump)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::diagnostics
