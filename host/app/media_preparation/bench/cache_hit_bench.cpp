// Loading a song that the read-ahead cache holds: the in-memory copy is
// installed at once, without reading or decoding. Target: below 1 ms.
#include "operator_state/operator_state.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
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
  static QTemporaryDir home;
  static int argc = 1;
  static char name[] = "kolo_media_cache_hit_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    if (QCoreApplication::instance()) return std::unique_ptr<QGuiApplication>();
    const QByteArray root = home.path().toUtf8();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KOLO_UI_SMOKE_DATA_ROOT"})
      ::setenv(variable, root.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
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
