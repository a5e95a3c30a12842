// A show of 60 singers, 300 queued and 2000 played songs: the capture the GUI
// thread pays for, and the build, check and write the writer thread does.
#include "recovery/recovery_rebuild.h"
#include "recovery/recovery_snapshot.h"
#include "recovery/recovery_writer.h"

#include "api/kolo_core.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kolo::qtquick;

struct CoreFree {
  void operator()(kolo_core* core) const { kolo_core_destroy(core); }
};

std::unique_ptr<kolo_core, CoreFree> busyShow() {
  std::unique_ptr<kolo_core, CoreFree> core(kolo_core_create());
  std::vector<int32_t> songs;
  for (int i = 0; i < 400; ++i) {
    songs.push_back(kolo_core_add_song(core.get(), QStringLiteral("/media/Artist %1/Song %2.mp3").arg(i % 40).arg(i).toUtf8(),
                                       QStringLiteral("Song %1").arg(i).toUtf8(), "Artist", "mp3"));
  }
  std::vector<int32_t> singers;
  for (int i = 0; i < 60; ++i) singers.push_back(kolo_core_add_singer(core.get(), QStringLiteral("Singer %1").arg(i).toUtf8()));
  for (int i = 0; i < 300; ++i) kolo_core_enqueue_for_singer(core.get(), songs[i % 400], singers[i % 60]);
  for (int i = 0; i < 2000; ++i) {
    kolo_core_restore_history_entry(core.get(), songs[i % 400], singers[i % 60], "Singer", 1700000000.0 + i);
  }
  return core;
}

EventInput inputOf(kolo_core* core) {
  EventInput input;
  input.eventSnapshot = captureEventSnapshot(core);
  input.sessionDocument = QJsonObject{{"schemaVersion", 2}, {"sessionName", "Bench"}, {"currentArchive", QJsonObject{}}};
  return input;
}

// Target: under 1 ms on the GUI thread.
void BM_CaptureOnTheGuiThread(benchmark::State& state) {
  const auto core = busyShow();
  for (auto _ : state) benchmark::DoNotOptimize(captureEventSnapshot(core.get()));
}
BENCHMARK(BM_CaptureOnTheGuiThread)->Unit(benchmark::kMicrosecond);

// Target: under 100 ms for build, validation and the write of both files.
void BM_BuildValidateAndWrite(benchmark::State& state) {
  const auto core = busyShow();
  QTemporaryDir dir;
  KoloRecoveryWriter writer(dir.filePath("event-recovery.json"), dir.filePath("event-recovery.backup.json"), {});
  for (auto _ : state) {
    writer.submitEvent(inputOf(core.get()), true);
    if (!writer.status().ok) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_BuildValidateAndWrite)->Unit(benchmark::kMillisecond);

// Target: under 2 s with exact paths and under 3 s with a moved library.
void BM_RestoreOnALargeLibrary(benchmark::State& state) {
  const bool moved = state.range(0) == 1;
  QJsonArray queue;
  QJsonArray history;
  for (int i = 0; i < 300; ++i) {
    queue.append(QJsonObject{{"path", QStringLiteral("/old/Song %1.mp3").arg(i * 331)}, {"singerId", 1 + i % 60}});
  }
  for (int i = 0; i < 2000; ++i) {
    history.append(QJsonObject{{"path", QStringLiteral("/old/Song %1.mp3").arg(i)}, {"singerId", 1 + i % 60},
                               {"singer", "S"}, {"playedAt", 1700000000.0 + i}});
  }
  QJsonArray singers;
  for (int i = 1; i <= 60; ++i) singers.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Singer %1").arg(i)}});
  const QString root = moved ? QStringLiteral("/new/") : QStringLiteral("/old/");
  const RecoveryLibraryLoader library = [&root](kolo_core* core, const QString&) {
    for (int i = 0; i < 100000; ++i) {
      kolo_core_add_song(core, (root + QStringLiteral("Song %1.mp3").arg(i)).toUtf8(), "T", "A", "mp3");
    }
    return true;
  };
  const QJsonObject document{{"schemaVersion", 2}, {"mediaFolder", "/tmp"}, {"singers", singers},
                             {"queue", queue}, {"history", history}};
  const std::atomic<bool> running{false};
  for (auto _ : state) {
    RecoveryRestoreWorkspace workspace;
    const QVariantMap result = applyRecoveryDocument(document, workspace, library, {"/tmp"}, running);
    if (result.contains("error")) state.SkipWithError(result.value("error").toString().toUtf8().constData());
  }
}
BENCHMARK(BM_RestoreOnALargeLibrary)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
