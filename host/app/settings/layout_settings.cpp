#include "settings/layout_settings.h"

#include "settings/setting_if_changed.h"
#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {
namespace {

const QString singerFractionKey = QStringLiteral("layout/mainSingerColumnFraction");
const QString queueFractionKey = QStringLiteral("layout/mainQueueColumnFraction");
const QString karaokeCollapsedKey = QStringLiteral("layout/karaokePanelCollapsed");
const QString fillerCollapsedKey = QStringLiteral("layout/fillerPanelCollapsed");
const QString utilityCollapsedKey = QStringLiteral("layout/utilityPanelCollapsed");
const QString fullRefreshKey = QStringLiteral("library/fullRefreshAtStartup");
const QString skipStartupIndexKey = QStringLiteral("library/skipStartupIndex");
const QString diagnosticsEnabledKey = QStringLiteral("diagnostics/enabled");
const QString crashDumpsKey = QStringLiteral("diagnostics/crashDumpsEnabled");
const QString capabilitiesKey = QStringLiteral("diagnostics/capabilitiesAtStartup");
const QString debuggingModeKey = QStringLiteral("diagnostics/debuggingMode");
const QString passwordHashKey = QStringLiteral("admin/passwordHash");
const QString wordLimitKey = QStringLiteral("library/commonSearchCacheWordLimit");
const QString showAreaLabelsKey = QStringLiteral("application/showAreaLabels");
const QString hotbarAtStartupKey = QStringLiteral("application/functionKeyHotbarVisibleAtStartup");
const QString loadLastSessionKey = QStringLiteral("recovery/automaticallyLoadLastSession");
const QString saveOnQuitKey = QStringLiteral("recovery/saveSessionOnQuit");
const QString persistenceKey = QStringLiteral("statistics/persistenceEnabled");
const QString saveSingersKey = QStringLiteral("statistics/saveSingers");
const QString saveSongsKey = QStringLiteral("statistics/saveSongs");
const QString saveArtistsKey = QStringLiteral("statistics/saveArtists");
const QString snapshotLimitKey = QStringLiteral("statistics/snapshotLimit");

double columnFraction(const QSettings& store, const QString& key, double current) {
  return finiteClamp(store.value(key, current).toDouble(), 0.05, 0.8, current);
}

bool near(double value, double target) { return std::abs(value - target) <= 0.0001; }

bool isPasswordVerifier(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  return document.isObject() &&
         document.object().value(QLatin1String("algorithm")).toString() == QLatin1String("salted-sha256-v1");
}

}  // namespace

QString normalizeAuditAdminPasswordHash(const QString& stored) {
  static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
  if (stored.isEmpty() || isPasswordVerifier(stored)) return stored;
  const QString lower = stored.toLower();
  // Anything else is kept: read as no password, it would open Session History.
  return digest.match(lower).hasMatch() ? lower : stored;
}

LayoutSettings readLayoutSettings(const QSettings& store, const LayoutSettings& current) {
  LayoutSettings read = current;
  read.mainSingerColumnFraction = columnFraction(store, singerFractionKey, current.mainSingerColumnFraction);
  read.mainQueueColumnFraction = columnFraction(store, queueFractionKey, current.mainQueueColumnFraction);
  if (near(read.mainSingerColumnFraction, 0.30) && near(read.mainQueueColumnFraction, 0.25)) {
    read.mainSingerColumnFraction = 0.36;
    read.mainQueueColumnFraction = 0.22;
  }
  const auto flag = [&](const QString& key, bool value) { return store.value(key, value).toBool(); };
  read.karaokePanelCollapsed = flag(karaokeCollapsedKey, current.karaokePanelCollapsed);
  read.fillerPanelCollapsed = flag(fillerCollapsedKey, current.fillerPanelCollapsed);
  read.utilityPanelCollapsed = flag(utilityCollapsedKey, current.utilityPanelCollapsed);
  read.fullMediaRefreshAtStartup = flag(fullRefreshKey, current.fullMediaRefreshAtStartup);
  read.skipStartupMediaIndex = flag(skipStartupIndexKey, current.skipStartupMediaIndex);
  read.diagnosticsEnabled = flag(diagnosticsEnabledKey, current.diagnosticsEnabled);
  read.diagnosticCrashDumpsEnabled = flag(crashDumpsKey, current.diagnosticCrashDumpsEnabled);
  read.diagnosticCapabilitiesAtStartup = flag(capabilitiesKey, current.diagnosticCapabilitiesAtStartup);
  read.debuggingMode = flag(debuggingModeKey, current.debuggingMode);
  read.auditAdminPasswordHash =
      normalizeAuditAdminPasswordHash(store.value(passwordHashKey, current.auditAdminPasswordHash).toString());
  read.commonSearchCacheWordLimit = std::clamp(store.value(wordLimitKey, current.commonSearchCacheWordLimit).toInt(),
                                               kolo_common_cache_min_entries(), kolo_common_cache_max_entries());
  read.showAreaLabels = flag(showAreaLabelsKey, current.showAreaLabels);
  read.functionKeyHotbarVisibleAtStartup = flag(hotbarAtStartupKey, current.functionKeyHotbarVisibleAtStartup);
  read.automaticallyLoadLastSession = flag(loadLastSessionKey, current.automaticallyLoadLastSession);
  read.saveSessionOnQuit = flag(saveOnQuitKey, current.saveSessionOnQuit);
  read.statisticsPersistenceEnabled = flag(persistenceKey, current.statisticsPersistenceEnabled);
  read.statisticsSaveSingers = flag(saveSingersKey, current.statisticsSaveSingers);
  read.statisticsSaveSongs = flag(saveSongsKey, current.statisticsSaveSongs);
  read.statisticsSaveArtists = flag(saveArtistsKey, current.statisticsSaveArtists);
  read.statisticsSnapshotLimit = kolo_settings_clamp_statistics_snapshot_limit(
      store.value(snapshotLimitKey, current.statisticsSnapshotLimit).toInt());
  return read;
}

void writeLayoutSettings(QSettings& store, const LayoutSettings& settings) {
  setSettingIfChanged(store, singerFractionKey, settings.mainSingerColumnFraction);
  setSettingIfChanged(store, queueFractionKey, settings.mainQueueColumnFraction);
  setSettingIfChanged(store, karaokeCollapsedKey, settings.karaokePanelCollapsed);
  setSettingIfChanged(store, fillerCollapsedKey, settings.fillerPanelCollapsed);
  setSettingIfChanged(store, utilityCollapsedKey, settings.utilityPanelCollapsed);
  setSettingIfChanged(store, fullRefreshKey, settings.fullMediaRefreshAtStartup);
  setSettingIfChanged(store, skipStartupIndexKey, settings.skipStartupMediaIndex);
  setSettingIfChanged(store, diagnosticsEnabledKey, settings.diagnosticsEnabled);
  setSettingIfChanged(store, crashDumpsKey, settings.diagnosticCrashDumpsEnabled);
  setSettingIfChanged(store, capabilitiesKey, settings.diagnosticCapabilitiesAtStartup);
  setSettingIfChanged(store, debuggingModeKey, settings.debuggingMode);
  setSettingIfChanged(store, passwordHashKey, settings.auditAdminPasswordHash);
  setSettingIfChanged(store, wordLimitKey, settings.commonSearchCacheWordLimit);
  setSettingIfChanged(store, showAreaLabelsKey, settings.showAreaLabels);
  setSettingIfChanged(store, hotbarAtStartupKey, settings.functionKeyHotbarVisibleAtStartup);
  setSettingIfChanged(store, loadLastSessionKey, settings.automaticallyLoadLastSession);
  setSettingIfChanged(store, saveOnQuitKey, settings.saveSessionOnQuit);
  setSettingIfChanged(store, persistenceKey, settings.statisticsPersistenceEnabled);
  setSettingIfChanged(store, saveSingersKey, settings.statisticsSaveSingers);
  setSettingIfChanged(store, saveSongsKey, settings.statisticsSaveSongs);
  setSettingIfChanged(store, saveArtistsKey, settings.statisticsSaveArtists);
  setSettingIfChanged(store, snapshotLimitKey, settings.statisticsSnapshotLimit);
}

}  // namespace kolo::qtquick
