// Loading a song that the read-ahead cache holds: the in-memory copy is
// installed at once, without reading or decoding. Target: below 1 ms.
#include "operator_state/operator_state.h"
#include "testing/bench_application.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void cache(const QString& path, const QByteArray& bytes) { state_.media_.cache.store(path, bytes); }
  void load(const QString& path) {
    state_.playback_.currentPath = path;
    state_.activateCurrentMediaBufferForPath(path);
  }
  bool pendingRead() const { return !state_.media_.pendingPath.isEmpty(); }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

void BM_CachedSongInstalls(benchmark::State& state) {
  ensureBenchApplication();
  QTemporaryDir& home = benchHome();
  KoloQtQuickOperatorState operatorState;
  OperatorStateTestAccess access(operatorState);
  // Two cached songs of 8 MiB loaded in turn; neither file exists on disk.
  const QString first = home.filePath(QStringLiteral("first.mp3"));
  const QString second = home.filePath(QStringLiteral("second.mp3"));
  access.cache(first, QByteArray(8 << 20, 'a'));
  access.cache(second, QByteArray(8 << 20, 'b'));
  bool useFirst = true;
  for (auto _ : state) {
    access.load(useFirst ? first : second);
    useFirst = !useFirst;
  }
  if (access.pendingRead()) state.SkipWithError("a cached song was read from disk");
}
BENCHMARK(BM_CachedSongInstalls)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace kolo::qtquick
