// A 100 MiB artifact from a feed on 127.0.0.1 through the streamed digest
// check (targets: at least 200 MB/s, GUI events never held up 50 ms or more).
#include "../tests/feed_signing.h"
#include "../tests/update_feed_server.h"
#include "testing/bench_application.h"
#include "testing/process_events.h"
#include "updates/update_controller.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using kolo::qtquick::KoloUpdateController;

void BM_LoopbackDownload100MiB(benchmark::State& state) {
  kolo::qtquick::ensureBenchApplication();
  // The feed encrypts on a thread of its own, as a real one would not share ours.
  QThread feedThread;
  feedThread.start();
  QObject feedContext;
  feedContext.moveToThread(&feedThread);
  std::unique_ptr<kolo::update_tests::UpdateFeedServer> feed;
  QMetaObject::invokeMethod(
      &feedContext, [&] { feed = std::make_unique<kolo::update_tests::UpdateFeedServer>(); },
      Qt::BlockingQueuedConnection);
  const auto stopFeed = qScopeGuard([&] {
    QMetaObject::invokeMethod(&feedContext, [&] { feed.reset(); }, Qt::BlockingQueuedConnection);
    feedThread.quit();
    feedThread.wait();
  });
  kolo::update_tests::UpdateFeedServer& server = *feed;
  if (!server.ready()) return state.SkipWithError("no test feed");
  qputenv("KOLO_UPDATE_CA_FILE", server.caFile().toUtf8());
  qputenv("KOLO_UPDATE_MANIFEST_URL", server.url("/kolo-update.json").toUtf8());
  const QByteArray artifact(100 * 1024 * 1024, 'k');
  const kolo::json::Value payload{
      {"schemaVersion", 2}, {"product", "kolo"}, {"channel", "stable"}, {"version", "1.4.0"},
      {"minimumCompatibleVersion", "1.0.0"}, {"expiresAt", "2099-01-01T00:00:00Z"},
      {"artifacts",
       {{{"packageType", "bench-archive"},
         {"fileName", "bench.bin"},
         {"sizeBytes", artifact.size()},
         {"sha256", QCryptographicHash::hash(artifact, QCryptographicHash::Sha256).toHex().toStdString()},
         {"url", server.url("/bench.bin").toStdString()}}}}};
  server.answer("/kolo-update.json", {200, kolo::update_tests::signedTestManifest(payload, "stable"), {}, false});
  server.answer("/bench.bin", {200, artifact, {}, false});

  qint64 worstGapMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    KoloUpdateController updates;
    updates.checkForUpdates();
    kolo::testing::processEventsUntil([&] { return !updates.busy(); }, 20000);
    if (!updates.updateAvailable()) return state.SkipWithError(updates.status().toUtf8().constData());
    // A 5 ms heartbeat: its largest gap is how long the GUI thread was held.
    QElapsedTimer beat;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      const qint64 gap = beat.restart();
      worstGapMs = std::max(worstGapMs, gap);
    });
    state.ResumeTiming();
    beat.start();
    heartbeat.start();
    updates.downloadUpdate();
    kolo::testing::processEventsUntil([&] { return !updates.busy(); }, 60000);
    state.PauseTiming();
    heartbeat.stop();
    worstGapMs = std::max(worstGapMs, beat.elapsed());  // the gap the finish held
    QFile::remove(updates.downloadedPath());
    if (updates.downloadedPath().isEmpty()) return state.SkipWithError(updates.status().toUtf8().constData());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * artifact.size());
  state.counters["worst_gui_gap_ms"] = static_cast<double>(worstGapMs);
}
BENCHMARK(BM_LoopbackDownload100MiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
