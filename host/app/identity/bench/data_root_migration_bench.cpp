// Migrating a data root of 10,000 files holding 200 MB.
#include "identity/data_root_migration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void MigrateTenThousandFiles(benchmark::State& state) {
  QTemporaryDir base;
  const QString legacy = base.filePath("legacy");
  const QByteArray content(20 * 1024, 'k');  // 10,000 × 20 KiB ≈ 200 MB
  for (int folder = 0; folder < 100; ++folder) {
    const QString dir = legacy + QStringLiteral("/history-%1").arg(folder);
    QDir().mkpath(dir);
    for (int file = 0; file < 99; ++file) {
      QFile out(dir + QStringLiteral("/show-%1.json").arg(file));
      out.open(QIODevice::WriteOnly);
      out.write(content);
    }
  }
  const QString target = base.filePath("current/root");
  for (auto _ : state) {
    QString error;
    if (!kolo::qtquick::migrateDataRoot(legacy, target, &error)) state.SkipWithError(qPrintable(error));
    state.PauseTiming();
    QDir(target).removeRecursively();
    state.ResumeTiming();
  }
}
BENCHMARK(MigrateTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
