// A busy venue's store: 10,000 music tracks, 20 playlists of 500, 50 profiles,
// 4,096 lyric choices and 12 action-key aliases. Targets: the start-up load
// under 40 ms; an unchanged save after a restart under 5 ms, leaving the file
// untouched; a 3 s slider drag (a change every 20 ms) saved once, on release.
#include "settings/operator_settings_load.h"
#include "settings/operator_settings_saver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace kolo::qtquick {
namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "kolo_app_settings_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

OperatorSettingsRecords venueRecords() {
  OperatorSettingsRecords records;
  for (int i = 0; i < 10000; ++i) records.filler.fillerTracks.append(QStringLiteral("/music/Artist %1/Track %1.mp3").arg(i));
  for (int list = 0; list < 20; ++list) {
    QStringList tracks;
    for (int i = 0; i < 500; ++i) tracks.append(QStringLiteral("/music/List %1/Song %2.mp3").arg(list).arg(i));
    records.filler.fillerPlaylists.insert(QStringLiteral("Playlist %1").arg(list), tracks);
  }
  records.filler.fillerDeckAIndex = 12;
  for (int i = 0; i < 50; ++i) {
    records.profiles.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("dj-%1").arg(i)},
                                        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("appVolume"), 0.7}}}});
  }
  const QStringList keys{"Volume Up", "Volume Down", "Volume Mute", "Media Play", "Media Stop", "Media Next",
                         "Media Previous", "Launch (0)", "Launch (1)", "Launch (2)", "Launch Mail", "Display"};
  for (int i = 0; i < keys.size(); ++i) records.actionKeyAliases.insert(keys[i], QStringLiteral("F%1").arg(i + 1));
  records.mediaFolders = {QStringLiteral("/media/karaoke"), {QStringLiteral("/media/karaoke")}, {QStringLiteral("/media/karaoke")}};
  return records;
}

class VenueState : public OperatorSettingsSaveSource, public OperatorSettingsLoadHooks {
 public:
  OperatorSettingsRecords currentOperatorSettings() const override {
    ++saves;
    return records;
  }
  LayoutSettings currentLayoutSettings() const override { return records.layout; }
  void saveAudienceSettings(QSettings&) override {}
  void saveRecordingSettings(QSettings&) override {}
  bool profileSecurityStoreAvailable() const override { return true; }
  QByteArray profileSecurityStoreContent() const override { return "{}"; }
  bool saveProfileSecurityStore() override { return true; }
  bool applyingPortableSettings() const override { return false; }
  bool savePortableSettings(bool) override { return true; }
  void loadAudienceSettings(QSettings&, int) override {}
  void loadRecordingSettings(QSettings&) override {}
  void setCoreMusicVolume(double) override {}
  bool loadProfileSecurityStore(const QJsonObject&, bool, bool) override { return true; }

  OperatorSettingsRecords records = venueRecords();
  mutable int saves = 0;
};

OperatorSettingsSaver::StoreFactory iniAt(const QString& path) {
  return [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
}

OperatorSettingsLoadContext loadContext() {
  OperatorSettingsLoadContext context;
  context.screenCount = 2;
  return context;
}

// The venue store written once per run; each measurement works on a copy,
// because QSettings keeps a parsed file per path for the whole process.
class VenueStore {
 public:
  VenueStore() {
    ensureApplication();
    // Saved, loaded and saved again, as a first run leaves it.
    VenueState state;
    OperatorSettingsSaver saver(state, iniAt(original()));
    saver.persistSettingsNow();
    QSettings store(original(), QSettings::IniFormat);
    state.records = loadOperatorSettingsFromStore(store, state.records, loadContext(), state).records;
    saver.persistSettingsNow();
    for (int i = 0; i < 4096; ++i) {
      const QByteArray id = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
      store.setValue(QStringLiteral("lyrics/records/") + QString::fromLatin1(id),
                     QByteArray(R"({"description":"Lyrics","kind":"synchronized","language":"en"})"));
    }
  }
  QString original() const { return dir_.filePath(QStringLiteral("venue.ini")); }
  QString freshCopy() {
    const QString copy = dir_.filePath(QStringLiteral("copy-%1.ini").arg(++copies_));
    QFile::copy(original(), copy);
    return copy;
  }

 private:
  QTemporaryDir dir_;
  int copies_ = 0;
};

VenueStore& venueStore() {
  static VenueStore store;
  return store;
}

void BM_LoadOperatorSettings(benchmark::State& run) {
  VenueStore& venue = venueStore();
  VenueState hooks;
  for (auto _ : run) {
    run.PauseTiming();
    const QString path = venue.freshCopy();
    run.ResumeTiming();
    QSettings store(path, QSettings::IniFormat);
    benchmark::DoNotOptimize(loadOperatorSettingsFromStore(store, OperatorSettingsRecords(), loadContext(), hooks));
  }
}
BENCHMARK(BM_LoadOperatorSettings)->Unit(benchmark::kMillisecond);

void BM_UnchangedSaveAfterRestart(benchmark::State& run) {
  VenueStore& venue = venueStore();
  VenueState state;
  int rewritten = 0;
  for (auto _ : run) {
    run.PauseTiming();
    const QString path = venue.freshCopy();
    {
      QSettings store(path, QSettings::IniFormat);
      state.records = loadOperatorSettingsFromStore(store, OperatorSettingsRecords(), loadContext(), state).records;
    }
    const QDateTime modified = QFileInfo(path).lastModified();
    OperatorSettingsSaver saver(state, iniAt(path));
    saver.profileSecurityStoreWritten(state.profileSecurityStoreContent());
    run.ResumeTiming();
    saver.persistSettingsNow();
    run.PauseTiming();
    if (QFileInfo(path).lastModified() != modified) ++rewritten;
    run.ResumeTiming();
  }
  run.counters["rewritten"] = rewritten;
  if (rewritten) run.SkipWithError("an unchanged save rewrote the store");
}
BENCHMARK(BM_UnchangedSaveAfterRestart)->Unit(benchmark::kMillisecond);

void waitFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_SliderDragSavesOnRelease(benchmark::State& run) {
  VenueStore& venue = venueStore();
  VenueState state;
  for (auto _ : run) {
    const QString path = venue.freshCopy();
    state.saves = 0;
    OperatorSettingsSaver saver(state, iniAt(path));
    for (int change = 0; change < 150; ++change) {
      state.records.playback.musicVolume = change / 150.0;
      saver.scheduleSettingsSave();
      waitFor(20);
    }
    const int savesWhilePressed = state.saves;
    saver.flushControlSettings();
    waitFor(400);
    run.counters["saves"] = state.saves;
    if (savesWhilePressed != 0 || state.saves != 1) run.SkipWithError("the drag did not give exactly one save");
  }
}
BENCHMARK(BM_SliderDragSavesOnRelease)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kolo::qtquick
