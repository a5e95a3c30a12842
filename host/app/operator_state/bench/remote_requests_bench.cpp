// The singer request routes at show size. Targets: the request row refresh
// with 250 code-checked pending rows over a 1 MiB account file < 16 ms warm;
// the check and state routes p99 < 2 ms; a song search over 100,000 songs
// < 10 ms; a song request over 100,000 songs with 250 rows listed p99 < 2 ms
// without the code check (the check is measured apart); accept until the
// queue is republished < 5 ms.
#include "operator_state/operator_state.h"
#include "profile_security/profile_password.h"
#include "singer_store/remote_singer_store.h"

#include "api/kolo_core.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace kolo::qtquick {
namespace {

constexpr int kCodedSingers = 250;
constexpr int kAccounts = 1800;

void ensureApplication(const QTemporaryDir& root) {
  static int argc = 1;
  static char name[] = "kolo_remote_requests_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [&root] {
    if (QCoreApplication::instance()) return std::unique_ptr<QGuiApplication>();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      ::setenv(variable, root.path().toUtf8().constData(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  ::setenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8().constData(), 1);
}

QString singerName(int i) { return QStringLiteral("Singer %1").arg(i); }
QString singerCode(int i) { return QStringLiteral("%1").arg(100000 + i); }

// 250 singers with codes, padded with code-less accounts to about 1 MiB.
bool writeShowSizeStore() {
  QJsonObject singers;
  for (int i = 0; i < kCodedSingers; ++i) {
    singers.insert(singerName(i).toLower(), QJsonObject{{"name", singerName(i)},
                                                        {"code", makeProfilePasswordHash(singerCode(i))},
                                                        {"source", "remote"},
                                                        {"venueRegular", i % 3 == 0}});
  }
  for (int i = kCodedSingers; i < kAccounts; ++i) {
    singers.insert(singerName(i).toLower(), QJsonObject{{"name", singerName(i)},
                                                        {"code", QJsonObject()},
                                                        {"createdAt", "2026-10-13T20:15:07.042Z"},
                                                        {"updatedAt", "2026-10-13T20:15:07.042Z"},
                                                        {"source", "dj"},
                                                        {"venueRegular", false},
                                                        {"tags", QJsonArray{"rock", "ballads"}}});
  }
  const QJsonObject document{
      {"schema", "kolo-remote-singers-v1"},
      {"profiles", QJsonObject{{"default", QJsonObject{{"venues", QJsonObject{{"default", QJsonObject{
                                                                                  {"singers", singers}}}}}}}}}};
  return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).writeDocument(document);
}

void timed(benchmark::State& state, const std::function<void()>& step) {
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1000.0);
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[size_t(double(samples.size() - 1) * 0.99)];
}

struct ShowSize {
  QTemporaryDir root;
  std::unique_ptr<KoloQtQuickOperatorState> state;
  bool stored = false;

  ShowSize() {
    ensureApplication(root);
    stored = writeShowSizeStore();
    state = std::make_unique<KoloQtQuickOperatorState>();
    kolo_core* core = state->coreHandle();
    for (int i = 0; i < 300; ++i) {
      const QByteArray path = "/media/song" + QByteArray::number(i) + ".mp3";
      const int song = kolo_core_add_song(core, path.constData(), "Title", "Artist", "mp3");
      if (i < 60) kolo_core_add_singer(core, singerName(i).toUtf8().constData());
      kolo_core_enqueue_for_singer(core, song, kolo_core_singer_id(core, i % 60));
    }
  }
};

ShowSize& showSize() {
  static ShowSize show;
  return show;
}

void BM_RemoteRequestRowRefresh(benchmark::State& state) {
  KoloQtQuickOperatorState& operatorState = *showSize().state;
  if (operatorState.remoteQueueRequestRows().isEmpty()) {
    for (int i = 0; i < kCodedSingers; ++i) {
      int status = 0;
      operatorState.remoteQueueJson(QJsonObject{{"singer", singerName(i)},
                                                {"singerCode", singerCode(i)},
                                                {"path", QStringLiteral("/media/song%1.mp3").arg(i)}},
                                    QStringLiteral("127.0.0.1"), status);
    }
  }
  operatorState.refreshRemoteQueueRequestRows();
  const QVariantList rows = operatorState.remoteQueueRequestRows();
  if (!showSize().stored || std::any_of(rows.begin(), rows.end(), [](const QVariant& row) {
        return !row.toMap().value("canAdd").toBool();
      })) {
    state.SkipWithError("the show-size account file or its logins are missing");
    return;
  }
  state.counters["store_bytes"] = double(QFileInfo(KoloRemoteSingerStore::filePath()).size());
  timed(state, [&] { operatorState.refreshRemoteQueueRequestRows(); });
}
BENCHMARK(BM_RemoteRequestRowRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_RemoteSingerCheckRoute(benchmark::State& state) {
  KoloQtQuickOperatorState& operatorState = *showSize().state;
  int i = 0;
  timed(state, [&] {
    int status = 0;
    benchmark::DoNotOptimize(operatorState.remoteSingerCheckJson(singerName(i++ % kAccounts), status));
  });
}
BENCHMARK(BM_RemoteSingerCheckRoute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_RemoteStateRoute(benchmark::State& state) {
  KoloQtQuickOperatorState& operatorState = *showSize().state;
  timed(state, [&] { benchmark::DoNotOptimize(remoteStateJson(operatorState.remoteStateSnapshot())); });
}
BENCHMARK(BM_RemoteStateRoute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_RemoteSearch100kSongs(benchmark::State& state) {
  static QTemporaryDir root;
  ensureApplication(root);
  static KoloQtQuickOperatorState operatorState;
  kolo_core* core = operatorState.coreHandle();
  if (kolo_core_song_count(core) == 0) {
    const char* words[] = {"Love", "Night", "River", "Fire", "Heart", "Dream", "Rain", "Gold"};
    for (int i = 0; i < 100000; ++i) {
      const QByteArray title = QByteArray(words[i % 8]) + " " + words[(i / 8) % 8] + " " + QByteArray::number(i);
      const QByteArray path = "/media/" + QByteArray::number(i) + ".mp3";
      kolo_core_add_song(core, path.constData(), title.constData(), words[(i / 64) % 8], "mp3");
    }
  }
  timed(state, [&] { benchmark::DoNotOptimize(operatorState.remoteSearchJson(QStringLiteral("river heart"), 25)); });
}
BENCHMARK(BM_RemoteSearch100kSongs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// 100,000 songs, 250 rows already listed and the show-size account file.
struct RequestLibrary {
  QTemporaryDir root;
  std::unique_ptr<KoloQtQuickOperatorState> state;
  bool stored = false;

  RequestLibrary() {
    ensureApplication(root);
    stored = writeShowSizeStore();
    state = std::make_unique<KoloQtQuickOperatorState>();
    kolo_core* core = state->coreHandle();
    for (int i = 0; i < 100000; ++i) {
      const QByteArray title = "Song " + QByteArray::number(i);
      const QByteArray path = "/media/" + QByteArray::number(i) + ".mp3";
      kolo_core_add_song(core, path.constData(), title.constData(), "Artist", "mp3");
    }
    for (int i = 0; i < 250; ++i) {
      int status = 0;
      state->remoteQueueJson(QJsonObject{{"singer", singerName(i)}, {"title", QStringLiteral("Song %1").arg(i)}},
                             QStringLiteral("127.0.0.1"), status);
    }
  }
};

RequestLibrary& requestLibrary() {
  static RequestLibrary library;
  ensureApplication(library.root);
  return library;
}

void requestSongs(benchmark::State& state, const QString& code) {
  KoloQtQuickOperatorState& operatorState = *requestLibrary().state;
  int i = 0;
  timed(state, [&] {
    int status = 0;
    const QString path = QStringLiteral("/media/%1.mp3").arg(i++ * 7 % 100000);
    benchmark::DoNotOptimize(operatorState.remoteQueueJson(
        QJsonObject{{"singer", singerName(0)}, {"singerCode", code}, {"path", path}}, QStringLiteral("127.0.0.1"),
        status));
  });
}

void BM_RemoteQueueRequest100kSongs(benchmark::State& state) { requestSongs(state, QString()); }
BENCHMARK(BM_RemoteQueueRequest100kSongs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_RemoteQueueRequestWithCodeCheck(benchmark::State& state) {
  if (!requestLibrary().stored) {
    state.SkipWithError("the show-size account file is missing");
    return;
  }
  requestSongs(state, singerCode(0));
}
BENCHMARK(BM_RemoteQueueRequestWithCodeCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_RemoteQueueAccept(benchmark::State& state) {
  KoloQtQuickOperatorState& operatorState = *requestLibrary().state;
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int status = 0;
    operatorState.remoteQueueJson(QJsonObject{{"singer", singerName(i % kCodedSingers)},
                                              {"singerCode", singerCode(i % kCodedSingers)},
                                              {"path", QStringLiteral("/media/%1.mp3").arg(i)}},
                                  QStringLiteral("127.0.0.1"), status);
    ++i;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    operatorState.acceptRemoteQueueRequest(0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1000.0);
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[size_t(double(samples.size() - 1) * 0.99)];
  // Every accept must have queued, or the figure measures a refusal.
  state.counters["queued"] = double(kolo_core_queue_count(operatorState.coreHandle()));
}
BENCHMARK(BM_RemoteQueueAccept)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace kolo::qtquick
