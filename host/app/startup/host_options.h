// The host's command line as the start-up reads it once. Parsing is pure; the
// environment it implies is applied by run_environment.h.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

enum class RemoteScope { Loopback, Lan };

struct HostOptions {
  // The general scan.
  QString themeSmokeMode;
  QString themeSmoke;
  QString windowModeSmoke;
  QString commandLabelSmoke = QStringLiteral("text");
  QString workflowSmoke;
  QString workflowScenario;
  QString mediaSmoke;
  QString mediaSmokeCdg;
  QString mediaSmokeAudio;
  QString mediaSmokeSecondaryAudio;
  QString mediaSmokeSyncStress;
  QString mediaSmokeRotationCount;
  QString mediaSmokeDurationSeconds;
  QString mediaSmokeSingerCount;
  bool mediaSmokeAdjustmentStress = false;
  QString mediaSmokeFillerFolder;
  QString mediaSmokeFillerCount;
  QString mediaSmokeFillerBetweenSeconds;
  QString mediaSmokeSinger;
  bool mediaSmokeFullPerformance = false;
  bool mediaSmokeResumeExisting = false;
  QString uiSmoke;
  QString audienceSmoke;
  int uiSmokeDelay = 1200;
  QString settingsSmokeSet;
  QString settingsSmokeExpect;
  QString settingsSearchSmoke;
  QString settingsSearchExpectedPane;
  QString settingsSearchExpectedAnchor;
  QString showSurface;  // empty: the default surface (startupSurface)
  QString recordingSmoke;
  int recordingSmokeDurationSeconds = 10;
  QString updateCanarySmoke;
  QList<RemoteScope> remoteScopeChanges;  // in argument order
  bool traceStdout = false;
  bool traceStdoutOnly = false;
  bool showThemeEditor = false;
  QStringList given;  // each scanned option that appeared, by its text

  // Read outside the general scan.
  QString inspectUpdateRepair;  // raw text of the first one
  bool inspectUpdateRepairGiven = false;
  QStringList manualUpdateTests;  // every one, raw
  bool migrateIdentity = false;
  QList<int> remotePorts;  // every "--remote-port=", as integers
  bool remoteQueue = false;

  bool wasGiven(const QString& option) const { return given.contains(option); }
};

// `arguments` is the application's argument list (the program path first);
// relative path values are made absolute against `currentFolder`.
HostOptions parseHostOptions(const QStringList& arguments, const QString& currentFolder);

// A decimal integer; a text that is not one reads as 0.
qint64 integerOptionValue(const QString& text);

// True when the run is isolated: "--ui-smoke=", "--media-smoke=",
// "--workflow-smoke=" or "--update-canary-smoke=" was given.
bool isSelfCheckRun(const HostOptions& options);

// A run the real-media rule selects gets KOLO_REAL_MEDIA_SMOKE.
bool selectsRealMedia(const HostOptions& options);

// A run that continues an earlier one keeps its settings root.
bool keepsSelfCheckSettings(const HostOptions& options);

// ".kolo-ui-smoke-settings" beside the run's report; empty unless a self-check run.
QString selfCheckSettingsRoot(const HostOptions& options);

// The start-up surface: the option, else "theme-editor" for its flag, else
// "updates" when KOLO_UPDATE_TEST_READY_ONLY is "1", else "main".
QString startupSurface(const HostOptions& options);

}  // namespace kolo::qtquick
