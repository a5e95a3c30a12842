// The snapshot's own work at its limits: reading a 32 MiB recovery file and
// exporting 10,000 settings keys into a kept, validated snapshot (target under
// 1.5 s; the session save before it is the recovery writer's), and validating
// 64 MiB of components (target under 0.5 s).
#include "update_snapshot/retained_settings.h"
#include "update_snapshot/source_locations.h"
#include "update_snapshot/update_snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kolo::update_snapshot {
namespace {

QString writeSource(const QString& path, qint64 size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(QByteArray(size, '{'));
  return path;
}

void BM_PrepareWith32MiBOfRecoveryDataAnd10000Keys(benchmark::State& state) {
  QTemporaryDir dir;
  const QString root = QFileInfo(dir.path()).canonicalFilePath();
  const QString recovery = writeSource(root + "/event-recovery.json", kSnapshotSourceMaxBytes);
  const QString portable = writeSource(root + "/kolo.json", 64 * 1024);
  const QString security = writeSource(root + "/profile-security.kolo", 4096);
  QSettings store(root + "/store.ini", QSettings::IniFormat);
  for (int i = 0; i < kRetainedSettingsMaxKeys; ++i)
    store.setValue(QString("group%1/key%2").arg(i % 50).arg(i), QString("value %1").arg(i));
  store.sync();
  UpdateSourceLocations locations{recovery, portable, security, root + "/session-history", root + "/recovery-archives",
                                  "Kolo", "Kolo Karaoke", 1, 0, store.fileName()};
  for (auto _ : state) {
    SnapshotComponents components;
    readSnapshotSource(components, "event-recovery.json", recovery);
    readSnapshotSource(components, "portable-settings.json", portable);
    readSnapshotSource(components, "profile-security.kolo", security);
    QByteArray exported;
    QString message;
    if (!exportRetainedSettings(store, exported, message)) state.SkipWithError("export failed");
    components.insert("qt-settings.bin", exported);
    components.insert("source-locations.json", sourceLocationsJson(locations));
    const QString folder = allocateUpdateSnapshot(root, "1.3.6", components, message);
    if (!validateUpdateSnapshot(folder, "1.3.6", message)) state.SkipWithError("invalid snapshot");
    state.PauseTiming();
    QDir(folder).removeRecursively();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrepareWith32MiBOfRecoveryDataAnd10000Keys)->Unit(benchmark::kMillisecond);

void BM_Validate64MiB(benchmark::State& state) {
  QTemporaryDir dir;
  const QString root = QFileInfo(dir.path()).canonicalFilePath();
  SnapshotComponents components{{"a.bin", QByteArray(kSnapshotMaxBytes / 2, 'a')},
                                {"b.bin", QByteArray(kSnapshotMaxBytes / 2, 'b')}};
  QString message;
  const QString folder = allocateUpdateSnapshot(root, "1.3.6", components, message);
  for (auto _ : state) {
    if (!validateUpdateSnapshot(folder, "1.3.6", message)) state.SkipWithError("invalid snapshot");
  }
}
BENCHMARK(BM_Validate64MiB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::update_snapshot
