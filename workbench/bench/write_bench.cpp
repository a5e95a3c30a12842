// Speed targets of the metadata writes: an in-place title write of a 100 MB
// MP3 with backup and verification under 1.5 s, of a 500 MB FLAC under 8 s;
// one open and one digest copy of that FLAC show how the write splits.
#include "bench_files.h"
#include "worker/media_write.h"
#include "worker/publish_file.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"
#include "worker/write_metadata.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using sonmill::bench::folder;

const QString& mp3File() { return sonmill::bench::paddedMp3(); }

const QString& flacFile() {
  static const QString path = sonmill::bench::noiseFlac("huge.flac", 5700);
  return path;
}

void removeBackups() {
  QDir dir(folder().path());
  for (const QString& name : dir.entryList({"*.bak"}, QDir::Files)) dir.remove(name);
}

void TitleWrite(benchmark::State& state, const QString& path) {
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
  sonmill::WriteOptions options;  // backup and verification on
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeBackups();
    const sonmill::FileResult opened = sonmill::readMetadata(path, cancel);
    QVariantMap draft = opened.snapshot.fields;
    draft.insert("title", QStringLiteral("Title %1").arg(++round));
    state.ResumeTiming();
    const sonmill::FileResult result = sonmill::writeMetadata(opened.snapshot, draft, options, cancel);
    if (!result.ok) state.SkipWithError(result.message.toStdString().c_str());
  }
  removeBackups();
}

void WriteMp3_100MB(benchmark::State& state) { TitleWrite(state, mp3File()); }
BENCHMARK(WriteMp3_100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteFlac_500MB(benchmark::State& state) { TitleWrite(state, flacFile()); }
BENCHMARK(WriteFlac_500MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void OpenFlac_500MB(benchmark::State& state) {
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  for (auto _ : state)
    if (!sonmill::readMetadata(flacFile(), cancel).ok) state.SkipWithError("open failed");
}
BENCHMARK(OpenFlac_500MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void CopyWithDigest_500MB(benchmark::State& state) {
  const int source = ::open(QFile::encodeName(flacFile()).constData(), O_RDONLY | O_CLOEXEC);
  for (auto _ : state) {
    sonmill::StagingFile staged(folder().path(), ".sonmill-bench-", ".flac");
    sonmill::Sha256 digest;
    if (!sonmill::copyWithDigest(source, sonmill::copyTargetOf(staged), digest, nullptr))
      state.SkipWithError("copy failed");
  }
  ::close(source);
}
BENCHMARK(CopyWithDigest_500MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
