// History exports of 2000 rows (targets: CSV < 20 ms, PDF < 300 ms).
#include "records/export_rows.h"
#include "reports/history_report.h"
#include "reports/report_pdf.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "kolo_report_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(argc, argv);
  return app;
}

QList<kolo::records::HistoryExportRow> historyRows(int count) {
  QList<kolo::records::HistoryExportRow> rows;
  for (int i = 0; i < count; ++i)
    rows << kolo::records::historyExportRow(1.7e9 + i * 240.0, QStringLiteral("Singer %1").arg(i % 40),
                                            QStringLiteral("Artist, %1").arg(i % 300),
                                            QStringLiteral("Song title number %1").arg(i),
                                            QStringLiteral("/media/karaoke/Artist %1/Song %2.mp3").arg(i % 300).arg(i));
  return rows;
}

void BM_HistoryCsv2000(benchmark::State& state) {
  QTemporaryDir dir;
  const auto rows = historyRows(2000);
  for (auto _ : state) benchmark::DoNotOptimize(kolo::reports::writeHistoryCsv(dir.filePath("h.csv"), rows));
}
BENCHMARK(BM_HistoryCsv2000)->Unit(benchmark::kMillisecond);

void BM_HistoryPdf2000(benchmark::State& state) {
  application();
  QTemporaryDir dir;
  const QStringList lines = kolo::reports::writeHistoryPdf(historyRows(2000));
  const kolo::reports::ReportFonts fonts = kolo::reports::reportFonts();
  for (auto _ : state)
    benchmark::DoNotOptimize(kolo::reports::writeReportPdf(dir.filePath("h.pdf"), QStringLiteral("History"),
                                                           QStringLiteral("2000 performances - generated today"),
                                                           lines, state.range(0) != 0, false, fonts));
}
BENCHMARK(BM_HistoryPdf2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
