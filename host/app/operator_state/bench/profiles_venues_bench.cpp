// DJ profiles and venues at the sizes years of shows reach. Targets: capture
// of 10k history entries < 30 ms and their restore < 100 ms; a settings save
// with 10 venues x 6,000 history entries < 50 ms; preflight of a 1 MiB file
// < 150 ms.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "profiles/venue_event_repository.h"
#include "testing/bench_application.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  QJsonArray& profiles() { return state_.settings_.profiles; }
  QJsonObject captureVenueSnapshot() const { return state_.captureVenueSnapshot(); }
  void applyVenueRepository(const QJsonObject& repository) { state_.applyVenueRepository(repository); }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

QJsonArray historyEntries(int count, const QString& singerPrefix) {
  QJsonArray history;
  for (int i = 0; i < count; ++i)
    history.append(venueHistoryEntryJson(i % 40 + 1, i + 1, QStringLiteral("%1 %2").arg(singerPrefix).arg(i % 40),
                                         QStringLiteral("Title %1").arg(i), QStringLiteral("Artist %1").arg(i % 300),
                                         QStringLiteral("/media/karaoke/Artist %1/Title %2.mp4").arg(i % 300).arg(i),
                                         1700000000.0 + i * 211.125));
  return history;
}

QJsonObject repositoryOf(int historyCount, const QString& singerPrefix) {
  QJsonArray singers;
  for (int i = 0; i < 40; ++i) singers.append(venueSingerJson(i + 1, QStringLiteral("%1 %2").arg(singerPrefix).arg(i)));
  return venueRepositoryJson(singers, QJsonArray(), {}, historyEntries(historyCount, singerPrefix));
}

std::unique_ptr<KoloQtQuickOperatorState> newState() {
  ensureBenchApplication();
  QSettings().clear();  // what an earlier benchmark saved is not this one's
  return std::make_unique<KoloQtQuickOperatorState>();
}

// The running event with 10k history entries of restorable singers.
void fillEvent(kolo_core* core) {
  kolo_core_reset_event(core);
  for (int i = 0; i < 40; ++i) kolo_core_add_singer(core, QStringLiteral("Singer %1").arg(i).toUtf8().constData());
  for (int i = 0; i < 10000; ++i) {
    const QByteArray path = QStringLiteral("/media/Title %1.mp4").arg(i).toUtf8();
    kolo_core_append_history_entry(core, path.constData(), "Title", "Artist", kolo_core_singer_id(core, i % 40),
                                   "Singer", 1700000000.0 + i);
  }
}

void BM_CaptureVenueSnapshot10k(benchmark::State& state) {
  auto operatorState = newState();
  fillEvent(operatorState->coreHandle());
  OperatorStateTestAccess access(*operatorState);
  for (auto _ : state) benchmark::DoNotOptimize(access.captureVenueSnapshot());
}
BENCHMARK(BM_CaptureVenueSnapshot10k)->Unit(benchmark::kMillisecond);

void BM_RestoreVenueRepository10k(benchmark::State& state) {
  auto operatorState = newState();
  fillEvent(operatorState->coreHandle());
  OperatorStateTestAccess access(*operatorState);
  const QJsonObject repository = access.captureVenueSnapshot();
  for (auto _ : state) access.applyVenueRepository(repository);
}
BENCHMARK(BM_RestoreVenueRepository10k)->Unit(benchmark::kMillisecond);

void BM_SettingsSaveWithTenLargeVenues(benchmark::State& state) {
  auto operatorState = newState();
  OperatorStateTestAccess access(*operatorState);
  QJsonArray venues;
  for (int v = 0; v < 10; ++v)
    venues.append(QJsonObject{{"id", QStringLiteral("v%1").arg(v)},
                              {"name", "Venue"},
                              {"settings", QJsonObject{{"musicVolume", 0.5}}},
                              {"repository", repositoryOf(6000, QStringLiteral("S%1").arg(v))}});
  access.profiles().append(QJsonObject{{"id", "p"}, {"name", "DJ"}, {"settings", operatorState->currentProfileSettings()},
                                       {"venues", venues}});
  int round = 0;
  // Each round changes one small setting; the venues stay as they are.
  for (auto _ : state) operatorState->setProfileName(QStringLiteral("Night %1").arg(++round));
}
BENCHMARK(BM_SettingsSaveWithTenLargeVenues)->Unit(benchmark::kMillisecond);

void BM_PreflightOneMebibyte(benchmark::State& state) {
  auto operatorState = newState();
  QJsonArray venues;
  for (int v = 0; v < 4; ++v)
    venues.append(QJsonObject{{"id", QStringLiteral("v%1").arg(v)},
                              {"name", "Venue"},
                              {"settings", QJsonObject{{"musicVolume", 0.5}}},
                              {"repository", repositoryOf(700, QStringLiteral("S%1").arg(v))}});
  const QJsonObject document{{"schema", "kolo-dj-profile-v1"},
                             {"profile", QJsonObject{{"name", "DJ"},
                                                     {"settings", operatorState->currentProfileSettings()},
                                                     {"venues", venues}}}};
  const QString path = QDir(benchHome().path()).filePath(QStringLiteral("bench.kolo-profile.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the file");
  file.write(QJsonDocument(document).toJson());
  state.counters["bytes"] = double(file.size());
  file.close();
  const QVariantMap row = operatorState->preflightDJProfileImport(path);
  if (!row.value(QStringLiteral("valid")).toBool())
    return state.SkipWithError(row.value(QStringLiteral("message")).toString().toUtf8().constData());
  for (auto _ : state) benchmark::DoNotOptimize(operatorState->preflightDJProfileImport(path));
}
BENCHMARK(BM_PreflightOneMebibyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
