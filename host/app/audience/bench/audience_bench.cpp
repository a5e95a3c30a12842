// The audience rules at their bounds. Targets: the overlay normalisation of a
// 32-layer document (it runs on every property read) < 50 us; a save of an
// unchanged record after a reload writes nothing (counter "rewritten" = 0).
#include "ads/audience_ad_cards.h"
#include "audience/audience_overlay.h"
#include "audience/audience_storage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {
namespace {

QVariantMap fullOverlay() {
  QVariantList layers;
  for (int i = 0; i < 32; ++i) {
    layers.append(QVariantMap{{"id", QString::number(i)},
                              {"type", i % 2 ? "image" : "text"},
                              {"text", QString(200, 'x')},
                              {"path", "/media/brand/logo.png"},
                              {"x", 100.4},
                              {"y", "220"},
                              {"width", 640},
                              {"fontSize", 48},
                              {"color", "#80ff8800"},
                              {"enabled", true}});
  }
  return {{"path", "/media/brand/logo.png"}, {"x", 40}, {"y", 40}, {"width", 320}, {"layers", layers}};
}

// Arg 0: a document as an editor or import hands it in; arg 1: the stored,
// already normal document that every property read normalises again.
void BM_NormalizeOverlayOf32Layers(benchmark::State& state) {
  const QVariantMap document = state.range(0) ? normalizeAudienceOverlay(fullOverlay()) : fullOverlay();
  for (auto _ : state) benchmark::DoNotOptimize(normalizeAudienceOverlay(document));
}
BENCHMARK(BM_NormalizeOverlayOf32Layers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_SaveUnchangedRecordAfterReload(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("store.ini");
  AudienceSettings record;
  record.scheduledAds = audienceAdCardsToVariantList(
      normalizeAudienceAdCards(QVariantList(128, QVariantMap{{"title", "Happy hour"}, {"text", "Two for one"}})));
  record.imageOverlay = fullOverlay();
  {
    QSettings store(path, QSettings::IniFormat);
    saveAudienceSettings(store, record);
  }
  // A copy is what a new process reads: QSettings caches files by path.
  const QString copy = dir.filePath("copy.ini");
  QFile::copy(path, copy);
  const QByteArray before = bytesOf(copy);
  int rewritten = 0;
  for (auto _ : state) {
    QSettings store(copy, QSettings::IniFormat);
    const AudienceSettings reloaded = loadAudienceSettings(store, AudienceSettings{}, 1);
    saveAudienceSettings(store, reloaded);
    store.sync();
    rewritten += bytesOf(copy) != before;
  }
  state.counters["rewritten"] = rewritten;
}
BENCHMARK(BM_SaveUnchangedRecordAfterReload)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kolo::qtquick
