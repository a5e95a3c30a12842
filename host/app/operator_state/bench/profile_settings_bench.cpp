// The profile settings object with a 10,000-track music library. Targets:
// applying without its follow-ups < 2 ms; a snapshot < 0.5 ms; projection and
// admission of a 100 KB object < 10 ms, of one with 10,000 tracks < 30 ms.
#include "operator_state/operator_state.h"
#include "operator_state/profile_apply_normalizers.h"
#include "profiles/applied_profile_settings.h"
#include "profiles/projection_normalizers.h"
#include "rejection/profile_recovery.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace kolo::qtquick {
namespace {

void application() {
  static QTemporaryDir home;
  static int argc = 1;
  static char name[] = "kolo_profile_settings_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
  static std::unique_ptr<QGuiApplication> app = [] {
    const QByteArray root = home.path().toUtf8();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KOLO_UI_SMOKE_DATA_ROOT"})
      ::setenv(variable, root.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

QJsonArray tracks(int count, const QString& prefix) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(QStringLiteral("/music/%1 %2/Track %2.mp3").arg(prefix).arg(i));
  return list;
}

// A snapshot with `trackCount` live tracks and playlists adding up to about `playlistTracks` more.
QJsonObject settingsObject(int trackCount, int playlistTracks) {
  KoloQtQuickOperatorState state;
  QJsonObject o = state.currentProfileSettings();
  o["fillerTracks"] = tracks(trackCount, "Artist");
  QJsonObject playlists{{"Default", o["fillerTracks"]}};
  for (int list = 0; list * 100 < playlistTracks; ++list)
    playlists.insert(QStringLiteral("List %1").arg(list), tracks(100, QStringLiteral("List %1").arg(list)));
  o["fillerPlaylists"] = playlists;
  return o;
}

void BM_ApplyProfileSettingsRecord(benchmark::State& state) {
  application();
  KoloQtQuickOperatorState operatorState;
  const auto normalizers = operatorState.profileApplyNormalizers();
  const QJsonObject settings = settingsObject(int(state.range(0)), 0);
  AppliedProfileSettings current;
  current.audienceTextFields = QStringList(5, QString());
  current.equalizerGains = QVariantList(15, 0.0);
  for (auto _ : state) benchmark::DoNotOptimize(buildAppliedProfileSettings(settings, current, normalizers));
}
BENCHMARK(BM_ApplyProfileSettingsRecord)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ProfileSettingsSnapshot(benchmark::State& state) {
  application();
  KoloQtQuickOperatorState operatorState;
  for (auto _ : state) benchmark::DoNotOptimize(operatorState.currentProfileSettings());
}
BENCHMARK(BM_ProfileSettingsSnapshot)->Unit(benchmark::kMicrosecond);

void projectAndAdmit(benchmark::State& state, const QJsonObject& settings) {
  const ProfileProjectionNormalizers normalizers = profileProjectionNormalizers(
      makeProfileApplyNormalizers(0), {}, {{"default", "custom"}, {"default"}, {"system"}, {"automatic"}, {"automatic"}});
  const ProfileSchemaLimits limits{5, 512, 10000, 80, 20, 100, 50000, 12};
  state.counters["bytes"] = double(QJsonDocument(settings).toJson(QJsonDocument::Compact).size());
  for (auto _ : state) {
    ProfileSchemaProjection projection;
    projection.addValue(settings, {}, {}, 0, normalizers, 0);
    benchmark::DoNotOptimize(kolo::core::checkProfileImport(projection.entries(), limits, u"Bench"));
  }
}

void BM_ProjectAndAdmit100KB(benchmark::State& state) {
  application();
  projectAndAdmit(state, settingsObject(0, 2800));
}
BENCHMARK(BM_ProjectAndAdmit100KB)->Unit(benchmark::kMillisecond);

void BM_ProjectAndAdmit10000Tracks(benchmark::State& state) {
  application();
  projectAndAdmit(state, settingsObject(10000, 0));
}
BENCHMARK(BM_ProjectAndAdmit10000Tracks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
