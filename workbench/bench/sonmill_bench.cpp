// Speed targets of the document: the spectrum feed, a 1,000-file request and
// the field views with 128 custom drafts.
#include "document/audio_document.h"
#include "document/spectrum_analyzer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "sonmill_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  static QGuiApplication app(argc, argv);
  return app;
}

void SpectrumFeedAndLevels(benchmark::State& state) {
  std::vector<float> samples(2048 * 8);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(std::sin(i * 0.01));
  sonmill::SpectrumAnalyzer analyzer;
  for (auto _ : state) {
    analyzer.feed({sonmill::SampleFormat::Float, 8, 48000, 2048, samples.data()});
    benchmark::DoNotOptimize(analyzer.levels());
  }
}
BENCHMARK(SpectrumFeedAndLevels)->Unit(benchmark::kMicrosecond);

sonmill::DocumentEngines quickEngines() {
  sonmill::DocumentEngines engines;
  engines.readMetadata = [](const QString& path, const sonmill::CancelFlagRef&) {
    sonmill::FileResult result;
    result.ok = true;
    result.snapshot.path = path;
    result.snapshot.originalMetadata = {{"customWritable", true}, {"customNameStyle", "vorbis"}};
    return result;
  };
  return engines;
}

void waitIdle(AudioDocument& document) {
  while (document.busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void RequestThousandFiles(benchmark::State& state) {
  application();
  QTemporaryDir folder;
  QVariantList urls;
  for (int i = 0; i < 1000; ++i) {
    const QString path = folder.filePath(QString("%1.mp3").arg(i));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("ID3");
    urls.append(QUrl::fromLocalFile(path));
  }
  AudioDocument document(nullptr, false, quickEngines());
  for (auto _ : state) {
    document.requestFiles(urls);
    state.PauseTiming();
    waitIdle(document);
    document.requestFiles({urls.last()});  // so the next round opens again
    waitIdle(document);
    state.ResumeTiming();
  }
}
BENCHMARK(RequestThousandFiles)->Unit(benchmark::kMillisecond);

void FieldViewsWith128CustomDrafts(benchmark::State& state) {
  application();
  QTemporaryDir folder;
  const QString path = folder.filePath("a.ogg");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("OggS");
  file.close();
  AudioDocument document(nullptr, false, quickEngines());
  document.requestFiles({QUrl::fromLocalFile(path)});
  waitIdle(document);
  for (int i = 0; i < 128; ++i) document.setCustomValues(QString("FIELD%1").arg(i), {QString("value %1").arg(i)});
  for (auto _ : state) {
    benchmark::DoNotOptimize(document.fields());
    benchmark::DoNotOptimize(document.modifiedFields());
  }
}
BENCHMARK(FieldViewsWith128CustomDrafts)->Unit(benchmark::kMicrosecond);

}  // namespace
