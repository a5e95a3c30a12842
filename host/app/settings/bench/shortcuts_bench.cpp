// Targets: rebuilding the shortcut rows plus the 45 shortcut bindings of the
// operator window under 0.5 ms; writing the layout group, which happens on
// every divider release, under 5 ms.
#include "settings/action_keys.h"
#include "settings/hotkey_rows.h"
#include "settings/layout_settings.h"
#include "settings/shortcut_table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace kolo::qtquick {
namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "kolo_app_settings_shortcuts_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

void BM_HotkeyRowsAndBindings(benchmark::State& state) {
  ensureApplication();
  const HotkeyTable table = defaultHotkeyTable();
  ActionKeyAliasTable stored;
  const char* names[] = {"Media Play", "Media Next", "Volume Up", "Volume Down", "Launch (1)", "Bluetooth"};
  int number = 1;
  for (const char* name : names) stored.insert(QLatin1String(name), QStringLiteral("F%1").arg(number++));
  for (auto _ : state) {
    benchmark::DoNotOptimize(buildHotkeyRows(table));
    benchmark::DoNotOptimize(buildFunctionKeyHotbarRows(table));
    for (const ShortcutAction& action : shortcutActions()) {
      benchmark::DoNotOptimize(
          shortcutSequences(QVariantList{table.value(QLatin1String(action.id))}, false, stored, {}));
    }
  }
}
BENCHMARK(BM_HotkeyRowsAndBindings)->Unit(benchmark::kMicrosecond);

void BM_PersistShellLayout(benchmark::State& state) {
  ensureApplication();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("kolo.conf"));
  {
    QSettings store(path, QSettings::IniFormat);
    for (int i = 0; i < 300; ++i) store.setValue(QStringLiteral("other/key%1").arg(i), i);
  }
  LayoutSettings layout;
  for (auto _ : state) {
    layout.mainSingerColumnFraction = layout.mainSingerColumnFraction == 0.36 ? 0.4 : 0.36;
    QSettings store(path, QSettings::IniFormat);
    writeLayoutSettings(store, layout);
    store.sync();
  }
}
BENCHMARK(BM_PersistShellLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
