#include "program/startup_sequence.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QOperatingSystemVersion>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unistd.h>

#include "commands/data_command.h"
#include "companion/companion_launch.h"
#include "crash/capability_report.h"
#include "crash/crash_marker.h"
#include "crash/diagnostics_switches.h"
#include "diagnostics/hardware_inventory.h"
#include "identity/identity_migration_command.h"
#include "identity/legacy_identity.h"
#include "multitrack/multitrack_recorder.h"
#include "program/quit_signals.h"
#include "program/splash.h"
#include "recovery/recovery_files.h"
#include "repair/update_repair_gate.h"
#include "repair/update_repair_inspection.h"
#include "shell/kolo_qt_quick_app.h"
#include "startup/host_options.h"
#include "startup/run_environment.h"
#include "startup/settings_paths.h"
#include "theme/theme_catalogue.h"
#include "trace/session_trace.h"
#include "updates/update_transaction.h"
#include "vault/session_vault_modes.h"

namespace kolo::qtquick {

namespace {

const char* const kSplashUrl = "qrc:/qt/qml/KoloQtQuick/qml/StartupSplash.qml";
const char* const kRepairWindowUrl = "qrc:/qt/qml/KoloQtQuick/qml/UpdateRepairStartup.qml";

void writeLine(FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
  std::fflush(stream);
}

QString smokeDataRoot() { return qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed(); }

// Step 11: only the repair window runs while an interrupted update's repair is pending.
std::optional<int> runRepairGateIfNeeded() {
  const QString dataRoot = QFileInfo(eventRecoveryFiles(smokeDataRoot()).recoveryFile).absolutePath();
  QString message;
  if (!runUpdateRepairGate(dataRoot, &message)) return std::nullopt;
  writeLine(stderr, message);
  {
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QString::fromLatin1(kRepairWindowUrl)));
    if (!engine.rootObjects().isEmpty()) {
      engine.rootObjects().first()->setProperty("repairMessage", message);
      QGuiApplication::exec();
    }
  }
  return 2;
}

int runIdentityMigrationStep() {
  return runIdentityMigrationCommand(profileSecurityPath());
}

// Step 12: the hardware snapshot and the "session.start" event.
QJsonObject traceSessionStart() {
  const QJsonObject hardware = captureHardwareInventory();
  const QJsonObject audio = hardware.value(QStringLiteral("audio")).toObject();
  const QJsonObject video = hardware.value(QStringLiteral("video")).toObject();
  const int audioOutputs = audio.value(QStringLiteral("outputCount")).toInt();
  const int displays = video.value(QStringLiteral("displayCount")).toInt();
  writeSessionTraceEvent(
      QStringLiteral("session.start"),
      {{QStringLiteral("appVersion"), QString::fromLatin1(kApplicationVersion)},
       {QStringLiteral("qtVersion"), QString::fromLatin1(qVersion())},
       {QStringLiteral("platform"), QSysInfo::productType()},
       {QStringLiteral("osVersion"), QSysInfo::productVersion()},
       {QStringLiteral("kernelVersion"), QSysInfo::kernelVersion()},
       {QStringLiteral("architecture"), QSysInfo::currentCpuArchitecture()},
       {QStringLiteral("pid"), static_cast<qint64>(::getpid())},
       {QStringLiteral("backend"), QStringLiteral("ffmpeg")},
       {QStringLiteral("audioOutputs"), audioOutputs},
       {QStringLiteral("audioInputs"), audio.value(QStringLiteral("inputCount")).toInt()},
       {QStringLiteral("videoDisplays"), displays},
       {QStringLiteral("videoInputs"), video.value(QStringLiteral("videoInputCount")).toInt()}});
  const QJsonObject route{{QStringLiteral("route"), QStringLiteral("startup")}};
  if (audioOutputs < 1) writeSessionTraceEvent(QStringLiteral("hardware.audio.missing"), route);
  if (displays < 1) writeSessionTraceEvent(QStringLiteral("hardware.video.missing"), route);
  return hardware;
}

// Step 14: the diagnostics switches; a report flag ends the run here.
std::optional<int> applyDiagnosticsSwitches(const QStringList& arguments) {
  QSettings settings;
  const DiagnosticsSwitches stored{
      settings.value(QStringLiteral("diagnostics/crashDumpsEnabled"), true).toBool(),
      settings.value(QStringLiteral("diagnostics/debuggingMode"), false).toBool(),
      settings.value(QStringLiteral("diagnostics/capabilitiesAtStartup"), false).toBool()};
  const DiagnosticsSwitches switches = resolveDiagnosticsSwitches(stored, arguments);
  recordDiagnosticsSwitches(switches);
  if (switches.crashDumps) armCrashDumps();

  const auto reportAndExit = [](const QString& kind) {
    const QString path = writeCapabilityReport(kind, QStringLiteral("command-line"), 0);
    if (path.isEmpty()) return 1;
    qInfo().noquote() << path;
    return 0;
  };
  if (hasCommandLineFlag(arguments, DiagnosticsFlag::Capabilities))
    return reportAndExit(QStringLiteral("capabilities"));
  if (hasCommandLineFlag(arguments, DiagnosticsFlag::DiagnosticDump))
    return reportAndExit(QStringLiteral("diagnostics"));

  if (switches.debuggingMode)
    writeCapabilityReport(QStringLiteral("diagnostics"), QStringLiteral("debugging-startup"), 0);
  if (switches.capabilitiesAtStartup)
    writeCapabilityReport(QStringLiteral("capabilities"),
                          switches.debuggingMode ? QStringLiteral("debugging-startup")
                                                 : QStringLiteral("configured-startup"),
                          0);
  return std::nullopt;
}

// Step 15: records for the given time without any window.
int runRecordingSelfCheck(const HostOptions& options) {
  RecordingTakeRequest recording;
  recording.outputPath = QFileInfo(options.recordingSmoke).absoluteFilePath();
  recording.format = QStringLiteral("flac");
  recording.sources = recordingSourceList(true, true);
  recording.sampleRate = 48000;
  recording.frameLimit = static_cast<qint64>(options.recordingSmokeDurationSeconds) * 48000;
  KoloMultitrackRecorder recorder;
  QObject::connect(&recorder, &KoloMultitrackRecorder::stopped, qApp,
                   [](const QString& outputPath, bool ok, const QString& error) {
                     if (ok) {
                       qInfo().noquote() << "Recording smoke passed:" << outputPath;
                       QCoreApplication::exit(0);
                     } else {
                       qCritical().noquote() << "Recording smoke failed:" << error;
                       QCoreApplication::exit(2);
                     }
                   });
  if (!recorder.start(recording)) {
    qCritical().noquote() << "Recording smoke failed:" << recorder.errorString();
    return 2;
  }
  QTimer::singleShot(options.recordingSmokeDurationSeconds * 1000, &recorder, &KoloMultitrackRecorder::stop);
  return QGuiApplication::exec();
}

// Self-check runs whose harness is not part of this build end with a failure
// rather than pretending to pass.
void failUnavailableSelfCheck(const QString& name) {
  QTimer::singleShot(0, qApp, [name] {
    qCritical().noquote() << name << "self-check is not available in this build";
    QCoreApplication::exit(2);
  });
}

}  // namespace

int runHost(int argc, char** argv) {
  // 1. Console commands, before anything of Qt's GUI exists.
  const DataCommandResult console = runDataCommand(argc, argv, "Kolo", kApplicationVersion);
  if (console.handled) return console.exitStatus;

  // 2. The application object.
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QGuiApplication application(argc, argv);
  loadBuiltInInterFont();
  const QStringList arguments = QCoreApplication::arguments();

  // Termination signals take the quit path of whatever runs: the operator
  // window's accepted quit once it exists, else the loop that runs now.
  std::unique_ptr<KoloQtQuickApp> app;
  bool quitBeforeLoop = false;
  bool mainLoopStarted = false;
  bool quitFinishedEarly = false;
  QuitSignalBridge quitSignals([&app, &quitBeforeLoop, &mainLoopStarted, &quitFinishedEarly] {
    if (app && app->rootObject()) {
      app->finishQuit();
      // Before the main loop, exit() ends at most the splash's finishing wait.
      quitFinishedEarly = !mainLoopStarted;
    } else {
      quitBeforeLoop = true;
      QCoreApplication::exit(0);
    }
  });

  // 3. Session vault modes.
  for (auto mode : {runSessionVaultAction, runSessionVaultWindow}) {
    const SessionVaultModeResult vault = mode(arguments, false);
    if (vault.handled) return vault.exitStatus;
  }

  // 4. Identity of the run.
  QCoreApplication::setOrganizationName(QStringLiteral("Calderine Digital"));
  QCoreApplication::setOrganizationDomain(organizationDomain());
  QCoreApplication::setApplicationName(QStringLiteral("Kolo Karaoke"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kApplicationVersion));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/branding/KoloIcon.png")));

  // 5. Update-repair inspection runs before the scan and the migration.
  const HostOptions options = parseHostOptions(arguments, QDir::currentPath());
  if (options.inspectUpdateRepairGiven) {
    UpdateTransactionChecks checks;
    checks.inspectInterruptedUpdate = inspectInterruptedUpdate;
    checks.previousDataPath = [](const QString& root) {
      return updateTransactionText(readUpdateTransaction(root), "previousDataPath");
    };
    return runUpdateRepairInspection(options.inspectUpdateRepair, checks);
  }

  // 6. Manual update tests.
  for (const QString& folder : options.manualUpdateTests)
    if (!prepareManualUpdateTest(folder)) return 2;

  // 7 and 8. The option environment and, for self-check runs, isolated settings.
  applyOptionEnvironment(options);
  QString error;
  if (!prepareSelfCheckRun(options, &error)) {
    writeLine(stderr, error);
    return 2;
  }

  // 9. Data of the earlier maker identity.
  if (!migrateLegacyIdentity(QString(), hostIdentityIsolated(), &error)) {
    writeLine(stderr, error);
    return 2;
  }

  // 10. The profile security store re-seal command.
  if (options.migrateIdentity) return runIdentityMigrationStep();

  // 11. An interrupted update blocks the console for the whole run.
  if (const auto repairStatus = runRepairGateIfNeeded()) return *repairStatus;

  // 12 and 13. Hardware, the session trace and its last event.
  traceSessionStart();
  QObject::connect(&application, &QCoreApplication::aboutToQuit,
                   [] { writeSessionTraceEvent(QStringLiteral("session.quit")); });

  // 14. Diagnostics switches and the report flags.
  if (const auto reportStatus = applyDiagnosticsSwitches(arguments)) return *reportStatus;

  // 15. The recording self-check needs no window.
  if (!options.recordingSmoke.isEmpty()) return runRecordingSelfCheck(options);

  // 16. Splash.
  QQmlApplicationEngine splash;
  splash.addImportPath(QStringLiteral("qrc:/qt/qml"));
  splash.load(QUrl(QString::fromLatin1(kSplashUrl)));
  if (!splash.rootObjects().isEmpty()) {
    QObject* root = splash.rootObjects().first();
    root->setProperty("appVersion", QString::fromLatin1(kApplicationVersion));
    root->setProperty("appReleaseDate", QString::fromLatin1(kReleaseDate));
  }
  setSplashProgress(splash, QStringLiteral("Loading operator settings and recovery"), 0.38);

  // 17. The application object and with it the operator state.
  app = std::make_unique<KoloQtQuickApp>();
  KoloQtQuickOperatorState* state = app->operatorState();
  if (!splash.rootObjects().isEmpty())
    splash.rootObjects().first()->setProperty("animationMode", state->animationMode());

  // 18. The inline operator self-checks belong to the UI self-check run.
  if (!options.uiSmoke.isEmpty()) failUnavailableSelfCheck(QStringLiteral("Operator UI"));

  // 19. Remote queue options.
  setSplashProgress(splash, QStringLiteral("Starting media and operator services"), 0.72);
  for (int port : options.remotePorts) state->setProperty("remoteQueuePort", port);
  if (options.remoteQueue) {
    state->startRemoteQueue();
    qInfo().noquote() << state->remoteQueueStatus();
  }

  // 20. Operator workspace.
  setSplashProgress(splash, QStringLiteral("Opening operator workspace"), 0.92);
  const bool uiSelfCheck = !options.uiSmoke.isEmpty();
  if (uiSelfCheck && !options.windowModeSmoke.isEmpty())
    state->setProperty("operatorWindowOpenMode", options.windowModeSmoke);

  // 22. The window-menu surface checks the menu bar drawn by the window itself.
  if (uiSelfCheck && startupSurface(options) == QLatin1String("window-menu"))
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

  // 23. The operator window.
  if (!app->load()) return 1;

  // 25. Outside the UI self-check the operator window runs the profile chooser.
  if (uiSelfCheck && startupSurface(options) != QLatin1String("profile-login"))
    QMetaObject::invokeMethod(state, "completeStartupProfileSelection");

  // 27. Audience window on request.
  if (!options.audienceSmoke.isEmpty()) QMetaObject::invokeMethod(state, "showAudience");

  // 28. Ready.
  setSplashProgress(splash, QStringLiteral("Ready"), 1.0);
  finishSplash(splash);

  // 29 and 30. Self-check runs.
  if (uiSelfCheck) {
    if (!qobject_cast<QQuickWindow*>(app->rootObject())) {
      qCritical("Qt Quick UI smoke could not find the operator window");
      return 2;
    }
  }
  if (!options.mediaSmoke.isEmpty()) failUnavailableSelfCheck(QStringLiteral("Playback"));
  if (!options.workflowSmoke.isEmpty()) failUnavailableSelfCheck(QStringLiteral("Workflow"));
  if (!options.updateCanarySmoke.isEmpty()) failUnavailableSelfCheck(QStringLiteral("Update canary"));

  // 31. The one event loop; 32. teardown in reverse order of creation.
  if (quitBeforeLoop) {
    app->finishQuit();
    return 0;
  }
  if (quitFinishedEarly)
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  mainLoopStarted = true;
  const int status = QGuiApplication::exec();
  app.reset();
  return status;
}

}  // namespace kolo::qtquick
