// Staging a karaoke ZIP: inflate and write both members, then read the audio
// back. Target: at least 150 MB/s of staged bytes.
#include "media_preparation/zip_preparation.h"

#include "../tests/preparation/media_fixtures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kolo::qtquick::testing;

void BM_StageKaraokeZip(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("big.zip"));
  std::string audio(64 * 1024 * 1024, '\0');
  for (size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<char>((i * 2654435761u) >> 24);
  writeFile(path, kolo::zip_test::build({storedMember("Song.mp3", audio), storedMember("Song.cdg", cdgBytes())}).bytes);
  const auto cancel = std::make_shared<std::atomic_bool>(false);
  for (auto _ : state) {
    const kolo::qtquick::KoloZipPreparation prepared = kolo::qtquick::koloPrepareKaraokeZip(path, cancel, {});
    if (!prepared.error.isEmpty()) state.SkipWithError(prepared.error.toStdString().c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(audio.size() + cdgBytes().size()));
}
BENCHMARK(BM_StageKaraokeZip)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
