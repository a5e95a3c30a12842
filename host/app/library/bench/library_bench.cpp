// Library speed over the synthetic media tree of 100 000 songs: quick search
// on the fuzzy index and on the core fallback, a 250-row page with its status
// words, the media check with the decoder stubbed and with the real decode
// test, one snapshot copy batch of the common filename-word cache, the saved
// index load with the longest wait for the core meanwhile, the first search
// on a new generation, and the three exports.
#include "common_cache/common_cache_controller.h"
#include "library/audio_qualification.h"
#include "library/library_export.h"
#include "library/library_page.h"
#include "library/library_search.h"
#include "library/media_check.h"
#include "indexer/command_line.h"
#include "operator_state/background_work.h"
#include "song_index/song_index_controller.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

// A GUI application on the offscreen platform: the PDF export needs fonts.
void application() {
  static int argc = 1;
  static char name[] = "kolo_app_library_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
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
    // The layout the host reads: "current.txt" naming a generation.
    const std::string out = corpus() + "-generations";
    if (!fs::exists(out + "/current.txt") &&
        kolo::indexer::run_command_line({"kolo_indexer", "rebuild", "--out", out, "--media-root", corpus()}) != 0)
      std::abort();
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

// The preflight's song rows for the first `count` songs.
QVariantList mediaCheckRows(kolo_core* core, int count) {
  QVariantList rows;
  for (int i = 0; i < count; ++i)
    rows.append(QVariantMap{{QStringLiteral("songId"), kolo_core_song_id(core, i)},
                            {QStringLiteral("path"), QString::fromUtf8(kolo_core_song_path(core, i))},
                            {QStringLiteral("format"), QString::fromUtf8(kolo_core_song_format(core, i))},
                            {QStringLiteral("cdgPath"), QString::fromUtf8(kolo_core_song_cdg_path(core, i))}});
  return rows;
}

void BM_MediaCheck(benchmark::State& state) {
  kolo_core* core = library();
  const int count = std::min<int>(kolo_core_song_count(core), static_cast<int>(state.range(0)));
  const QVariantList rows = mediaCheckRows(core, count);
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

namespace {

// The saved-cache load job on a fresh core, while this thread keeps asking
// the core for its song count as the window's bindings do: the longest of
// those calls is the window's stall behind the import's core lock.
void BM_SavedIndexLoad(benchmark::State& state) {
  const QString generation = KoloSongIndexController::currentGenerationDirectory(indexRoot());
  std::vector<double> loads, stalls;
  for (auto _ : state) {
    kolo_core* core = kolo_core_create();
    std::atomic_bool done = false;
    QElapsedTimer clock;
    clock.start();
    std::thread job([&] {
      // An empty root: nothing is pruned, so every iteration loads the same generation.
      importIndexGeneration(core, generation, QString());
      done = true;
    });
    double longest = 0;
    while (!done) {
      QElapsedTimer call;
      call.start();
      benchmark::DoNotOptimize(kolo_core_song_count(core));
      longest = std::max(longest, static_cast<double>(call.nsecsElapsed()) / 1e6);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    job.join();
    loads.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    stalls.push_back(longest);
    state.counters["songs"] = kolo_core_song_count(core);
    kolo_core_destroy(core);
  }
  state.counters["load_ms"] = *std::max_element(loads.begin(), loads.end());
  state.counters["longest_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(BM_SavedIndexLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A new reader on the generation: the reopen and its first search.
void BM_FirstSearchAfterNewGeneration(benchmark::State& state) {
  const QString query = QStringLiteral("venue standard 99");
  for (auto _ : state) {
    KoloSongIndexReader reader;
    if (!reader.open(indexRoot())) std::abort();
    benchmark::DoNotOptimize(reader.search(query, fuzzySearchDistance(query), 250));
  }
}
BENCHMARK(BM_FirstSearchAfterNewGeneration)->Unit(benchmark::kMillisecond)->Iterations(5);

// The preflight's check with the real decode test on every song's audio.
void BM_MediaCheckDecoding(benchmark::State& state) {
  kolo_core* core = library();
  const int count = std::min<int>(kolo_core_song_count(core), static_cast<int>(state.range(0)));
  const QVariantList rows = mediaCheckRows(core, count);
  for (auto _ : state) benchmark::DoNotOptimize(checkLibraryMedia(rows, 10000, {}, {}, {}));
  state.counters["songs_per_s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MediaCheckDecoding)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportCsv(benchmark::State& state) {
  kolo_core* core = library();
  QTemporaryDir dir;
  for (auto _ : state) {
    if (!writeLibraryCsv(core, dir.filePath("library.csv"), {}).value(QStringLiteral("ok")).toBool()) std::abort();
  }
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportText(benchmark::State& state) {
  kolo_core* core = library();
  QTemporaryDir dir;
  for (auto _ : state) {
    if (!writeLibraryText(core, dir.filePath("library.txt"), {}).value(QStringLiteral("ok")).toBool()) std::abort();
  }
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportPdf(benchmark::State& state) {
  kolo_core* core = library();
  application();
  const kolo::reports::ReportFonts fonts = librarySongListFonts();
  QTemporaryDir dir;
  for (auto _ : state) {
    if (!writeLibraryPdf(core, dir.filePath("library.pdf"), {}, true, false, fonts).value(QStringLiteral("ok")).toBool())
      std::abort();
  }
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
