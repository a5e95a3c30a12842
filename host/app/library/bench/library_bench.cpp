// Library speed over the synthetic media tree of 100 000 songs: quick search
// on the fuzzy index and on the core fallback, a 250-row page with its status
// words, the media check with the decoder stubbed, and one snapshot copy batch
// of the common filename-word cache.
#include "common_cache/common_cache_controller.h"
#include "library/library_page.h"
#include "library/library_search.h"
#include "library/media_check.h"
#include "indexer/build_index.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kolo::qtquick;

constexpr int kSongs = 100000;

const std::string& corpus() {
  static std::string path;
  if (path.empty()) {
    path = (fs::temp_directory_path() / ("kolo-library-bench-corpus-" + std::to_string(kSongs))).string();
    if (!fs::exists(path + "/.complete")) {
      fs::remove_all(path);
      const std::string command = std::string("python3 ") + KOLO_SOURCE_ROOT + "/scripts/make-media-corpus.py '" +
                                  path + "' " + std::to_string(kSongs) + " && touch '" + path + "/.complete'";
      if (std::system(command.c_str()) != 0) std::abort();
    }
  }
  return path;
}

std::vector<std::string> mediaPaths() {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(corpus())) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".mp3" || ext == ".zip" || ext == ".txt")) paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

void application() {
  static int argc = 1;
  static char name[] = "kolo_app_library_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// Runs one controller build to its end; milliseconds from request to result.
double buildCommonCache(kolo_core* core) {
  application();
  KoloCommonCacheController controller;
  QEventLoop loop;
  CommonCacheFinishResult last;
  QObject::connect(&controller, &KoloCommonCacheController::finished, &loop,
                   [&](const CommonCacheFinishResult& result, double) {
                     last = result;
                     loop.quit();
                   });
  QElapsedTimer timer;
  timer.start();
  controller.request(core, 1, 5000, kolo_core_song_count(core), false, false, false);
  loop.exec();
  const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (!last.installed) std::abort();
  return elapsed;
}

// The library with its common filename-word cache installed, as during a show.
kolo_core* library() {
  static kolo_core* core = [] {
    kolo_core* made = kolo_core_create();
    for (const std::string& path : mediaPaths()) kolo_core_add_song(made, path.c_str(), "", "", "");
    buildCommonCache(made);
    return made;
  }();
  return core;
}

const QString& indexRoot() {
  static QString root;
  if (root.isEmpty()) {
    const std::string out = corpus() + "-index";
    if (!fs::exists(out + "/manifest.json") && !kolo::indexer::build_index({corpus()}, out)) std::abort();
    root = QString::fromStdString(out);
  }
  return root;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

const char* const kQueries[] = {"venue", "catalog artist 12", "standard 4711", "artst", "venue standard 99"};

void BM_QuickSearchFuzzy(benchmark::State& state) {
  kolo_core* core = library();
  LibrarySearchState search;
  search.search(core, QStringLiteral("venue"), 250, {}, indexRoot());  // opens the generation
  const QString query = QString::fromLatin1(kQueries[state.range(0)]);
  std::vector<double> ms;
  for (auto _ : state) {
    const LibrarySearchResult result = search.search(core, query, 250, {}, indexRoot());
    ms.push_back(result.elapsedMs);
    state.counters["results"] = result.count;
  }
  state.SetLabel(query.toStdString());
  reportPercentiles(state, ms);
}
BENCHMARK(BM_QuickSearchFuzzy)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_QuickSearchCore(benchmark::State& state) {
  kolo_core* core = library();
  LibrarySearchState search;
  std::vector<double> ms;
  size_t i = 0;
  for (auto _ : state) {
    const LibrarySearchResult result =
        search.search(core, QString::fromLatin1(kQueries[i++ % std::size(kQueries)]), 250, {}, {});
    ms.push_back(result.elapsedMs);
  }
  reportPercentiles(state, ms);
}
BENCHMARK(BM_QuickSearchCore)->Unit(benchmark::kMillisecond);

void BM_PageQuery(benchmark::State& state) {
  kolo_core* core = library();
  LibraryPageState page;
  page.setPageSizeRaw(250);
  QHash<int, QString> issues{{17, QStringLiteral("Missing CDG")}};
  std::vector<double> ms;
  int next = 1;
  for (auto _ : state) {
    page.page = next;
    next = next % 400 + 1;
    const LibraryPageResult result = page.queryPage(core, {}, [&issues](int id, const QString& cdg) {
      return mediaCheckStatusText(false, issues, id, cdg, QStringLiteral("3 media files OK"));
    });
    ms.push_back(result.elapsedMs);
  }
  reportPercentiles(state, ms);
}
BENCHMARK(BM_PageQuery)->Unit(benchmark::kMillisecond);

void BM_MediaCheck(benchmark::State& state) {
  kolo_core* core = library();
  QVariantList rows;
  const int count = std::min<int>(kolo_core_song_count(core), static_cast<int>(state.range(0)));
  for (int i = 0; i < count; ++i)
    rows.append(QVariantMap{{QStringLiteral("songId"), kolo_core_song_id(core, i)},
                            {QStringLiteral("path"), QString::fromUtf8(kolo_core_song_path(core, i))},
                            {QStringLiteral("format"), QString::fromUtf8(kolo_core_song_format(core, i))},
                            {QStringLiteral("cdgPath"), QString::fromUtf8(kolo_core_song_cdg_path(core, i))}});
  const AudioDecoderTest decodes = [](const QString&, const MediaCheckStop&) {
    AudioQualification q;
    q.status = 0;
    return q;
  };
  checkLibraryMedia(rows, 10000, {}, {}, decodes);  // warm the file system caches
  for (auto _ : state) benchmark::DoNotOptimize(checkLibraryMedia(rows, 10000, {}, {}, decodes));
  state.counters["songs_per_s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MediaCheck)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CacheCopyBatch(benchmark::State& state) {
  kolo_core* core = library();
  const int batch = commonCacheCopyBatch(kolo_core_song_count(core));
  for (auto _ : state) {
    state.PauseTiming();
    kolo_common_cache_snapshot* snapshot = kolo_common_cache_snapshot_create(core);
    kolo_common_cache_snapshot_prepare(snapshot);
    state.ResumeTiming();
    benchmark::DoNotOptimize(kolo_common_cache_snapshot_continue(core, snapshot, static_cast<uint32_t>(batch)));
    state.PauseTiming();
    kolo_common_cache_snapshot_free(snapshot);
    state.ResumeTiming();
  }
  state.counters["batch"] = batch;
}
BENCHMARK(BM_CacheCopyBatch)->Unit(benchmark::kMillisecond);

void BM_CacheRequestToReady(benchmark::State& state) {
  kolo_core* core = library();
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(buildCommonCache(core));
  reportPercentiles(state, ms);
}
BENCHMARK(BM_CacheRequestToReady)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// The index alone, without the library lookups of each hit.
void BM_FuzzyIndexOnly(benchmark::State& state) {
  KoloSongIndexReader reader;
  if (!reader.open(indexRoot())) std::abort();
  const QString query = QString::fromLatin1(kQueries[state.range(0)]);
  const int distance = fuzzySearchDistance(query.trimmed());
  for (auto _ : state) benchmark::DoNotOptimize(reader.search(query, distance, 250));
  state.SetLabel(query.toStdString());
}
BENCHMARK(BM_FuzzyIndexOnly)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
