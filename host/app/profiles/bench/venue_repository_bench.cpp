// Venue repositories at the sizes years of shows reach. Targets: a merge of
// 20k + 20k history entries < 20 ms; the rows of 50 profiles < 5 ms.
#include "profiles/profile_rows.h"
#include "profiles/venue_event_repository.h"
#include "theme/theme_catalogue.h"

#include <QJsonArray>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {
namespace {

QJsonObject repositoryOf(int historyCount, const QString& singerPrefix) {
  QJsonArray singers;
  for (int i = 0; i < 40; ++i) singers.append(venueSingerJson(i + 1, QStringLiteral("%1 %2").arg(singerPrefix).arg(i)));
  QJsonArray history;
  for (int i = 0; i < historyCount; ++i)
    history.append(venueHistoryEntryJson(i % 40 + 1, i + 1, QStringLiteral("%1 %2").arg(singerPrefix).arg(i % 40),
                                         QStringLiteral("Title %1").arg(i), QStringLiteral("Artist %1").arg(i % 300),
                                         QStringLiteral("/media/karaoke/Artist %1/Title %2.mp4").arg(i % 300).arg(i),
                                         1700000000.0 + i * 211.125));
  return venueRepositoryJson(singers, QJsonArray(), {}, history);
}

void BM_MergeHistory20kAnd20k(benchmark::State& state) {
  const QJsonObject base = repositoryOf(20000, QStringLiteral("Base"));
  const QJsonObject incoming = repositoryOf(20000, QStringLiteral("Incoming"));
  for (auto _ : state) benchmark::DoNotOptimize(mergeVenueRepositories(base, incoming));
}
BENCHMARK(BM_MergeHistory20kAnd20k)->Unit(benchmark::kMillisecond);

void BM_ProfileRows50(benchmark::State& state) {
  QJsonObject settings{{"skinPreset", "custom"}, {"appearanceMode", "dark"}, {"accentColor", "#123456"}};
  QJsonArray profiles;
  for (int i = 0; i < 50; ++i)
    profiles.append(QJsonObject{{"id", QStringLiteral("p%1").arg(i)}, {"name", "DJ"}, {"settings", settings}});
  for (auto _ : state)
    benchmark::DoNotOptimize(profileListRows(profiles, settings, "p3", builtInThemePresets(), themePresetIds(),
                                             [](const QString&) { return false; }));
}
BENCHMARK(BM_ProfileRows50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
