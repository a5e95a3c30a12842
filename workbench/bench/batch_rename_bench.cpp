// Speed targets of the batch and rename jobs over 128 files: rename review
// and apply of 20 MB files under 4 s each; batch review of 5 MB MP3s under
// 30 s and of 5 MB FLACs under 100 s; batch apply of the MP3s under 30 s.
#include "bench_files.h"
#include "worker/batch_jobs.h"
#include "worker/rename_jobs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 128;

// `kFiles` copies of one file in a folder of their own.
QStringList copies(const QString& folderName, const QString& model, const QString& suffix) {
  QDir(sonmill::bench::folder().path()).mkpath(folderName);
  QStringList paths;
  for (int at = 0; at < kFiles; ++at) {
    const QString path = sonmill::bench::folder().filePath(QStringLiteral("%1/%2.%3").arg(folderName).arg(at).arg(suffix));
    QFile::remove(path);
    QFile::copy(model, path);
    paths.append(path);
  }
  return paths;
}

QString paddedMp3(const QString& name, qint64 bytes) {
  const QString file = sonmill::bench::folder().filePath(name);
  sonmill::bench::encode(file, {"-f", "lavfi", "-i", "sine=duration=5", "-metadata", "title=Bench"});
  QFile out(file);
  out.open(QIODevice::Append);
  out.write(QByteArray(bytes - out.size(), '\0'));
  return file;
}

const QVariantMap kGenre{{"genre", QVariantMap{{"action", "set"}, {"value", "Bench"}}}};

int ready(const sonmill::BatchResult& result) {
  return static_cast<int>(std::count_if(result.items.begin(), result.items.end(),
                                        [](const sonmill::BatchItem& item) { return item.ready; }));
}

void RenameReviewThenApply_128x20MB(benchmark::State& state) {
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  const QVariantMap rules{{"prefix", "n-"}};
  const QStringList paths = copies("rename", paddedMp3("rename-model.mp3", 20 * 1000 * 1000), "mp3");
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const sonmill::RenameResult review = sonmill::reviewRenames(paths, rules, true, cancel);
    state.counters["review_s"] = timer.elapsed() / 1000.0;
    timer.restart();
    const sonmill::RenameResult applied = sonmill::applyRenames(review.items, cancel);
    state.counters["apply_s"] = timer.elapsed() / 1000.0;
    if (applied.movedPaths.size() != kFiles) state.SkipWithError("not every file was renamed");
    state.PauseTiming();
    sonmill::applyRenames(sonmill::reviewRenameUndo(applied.journal, cancel).items, cancel);
    state.ResumeTiming();
  }
}
BENCHMARK(RenameReviewThenApply_128x20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BatchReviewThenApplyMp3_128x5MB(benchmark::State& state) {
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  const QStringList paths = copies("batch-mp3", paddedMp3("batch-model.mp3", 5 * 1000 * 1000), "mp3");
  sonmill::WriteOptions options;
  options.backupBeforeWrite = false;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const sonmill::BatchResult review = sonmill::reviewBatch(paths, kGenre, options, cancel);
    state.counters["review_s"] = timer.elapsed() / 1000.0;
    if (ready(review) != kFiles) state.SkipWithError("not every file was ready");
    timer.restart();
    sonmill::applyBatch(review.items, options, cancel);
    state.counters["apply_s"] = timer.elapsed() / 1000.0;
  }
}
BENCHMARK(BatchReviewThenApplyMp3_128x5MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BatchReviewFlac_128x5MB(benchmark::State& state) {
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  const QStringList paths = copies("batch-flac", sonmill::bench::noiseFlac("batch-model.flac", 57), "flac");
  for (auto _ : state)
    if (ready(sonmill::reviewBatch(paths, kGenre, sonmill::WriteOptions{}, cancel)) != kFiles)
      state.SkipWithError("not every file was ready");
}
BENCHMARK(BatchReviewFlac_128x5MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
