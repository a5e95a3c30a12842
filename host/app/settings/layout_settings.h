// The layout, library start-up, diagnostics, administration, recovery and
// statistics section of the settings store.
#pragma once

#include <QSettings>
#include <QString>

namespace kolo::qtquick {

// Fields are named after the operator state property each one backs;
// auditAdminPasswordHash holds the verifier behind auditAdminPasswordSet.
struct LayoutSettings {
  double mainSingerColumnFraction = 0.36;
  double mainQueueColumnFraction = 0.22;
  bool karaokePanelCollapsed = false;
  bool fillerPanelCollapsed = false;
  bool utilityPanelCollapsed = false;
  bool fullMediaRefreshAtStartup = false;
  bool skipStartupMediaIndex = false;
  bool diagnosticsEnabled = false;
  bool diagnosticCrashDumpsEnabled = true;
  bool diagnosticCapabilitiesAtStartup = false;
  bool debuggingMode = false;
  QString auditAdminPasswordHash;
  int commonSearchCacheWordLimit = 25000;
  bool showAreaLabels = true;
  bool functionKeyHotbarVisibleAtStartup = false;
  bool automaticallyLoadLastSession = true;
  bool saveSessionOnQuit = true;
  bool statisticsPersistenceEnabled = true;
  bool statisticsSaveSingers = true;
  bool statisticsSaveSongs = true;
  bool statisticsSaveArtists = true;
  int statisticsSnapshotLimit = 500;
};

LayoutSettings readLayoutSettings(const QSettings& store, const LayoutSettings& current);
void writeLayoutSettings(QSettings& store, const LayoutSettings& settings);

// A stored owner password verifier: the salted record kept as it is, an
// earlier bare SHA-256 digest kept lower-cased, anything else kept as it is
// (it matches no password, so the lock stays closed).
QString normalizeAuditAdminPasswordHash(const QString& stored);

}  // namespace kolo::qtquick
