#include "capability_report.h"

#include "diagnostics/hardware_inventory.h"
#include "diagnostics_switches.h"
#include "trace/private_folder.h"
#include "trace/session_trace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSysInfo>

namespace {

QJsonObject capabilities(const QString& logsFolder) {
  const DiagnosticsSwitches switches = recordedDiagnosticsSwitches();
  return {{"crashDumps", switches.crashDumps},
          {"debuggingMode", switches.debuggingMode},
          {"capabilitiesAtStartup", switches.capabilitiesAtStartup},
          {"commandLine", QJsonArray::fromStringList(diagnosticsFlagTexts())},
          {"logsDirectory", logsFolder},
          {"activeWindowsShell", "Qt Quick"},
          {"winUI", false},
          {"juce", false},
          {"hardware", captureHardwareInventory()}};
}

}  // namespace

QString reportLogsFolder() {
  const QString sessionLogs = sessionLogDirectory();
  if (createLogFolder(sessionLogs)) return sessionLogs;
  const QString temporary = perUserTemporaryFolder();
  if (temporary.isEmpty()) return {};
  const QString logs = QDir(temporary).filePath(QStringLiteral("logs"));
  return makeOwnedPrivateFolder(logs) ? logs : QString();
}

QString writeCapabilityReport(const QString& kind, const QString& reason, quint32 faultCode) {
  const QString folder = reportLogsFolder();
  if (folder.isEmpty()) return {};
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QJsonObject report{{"kind", kind},
                           {"reason", reason},
                           {"generatedAt", now.toString(Qt::ISODateWithMs)},
                           {"platform", QSysInfo::prettyProductName()},
                           {"shell", "Qt Quick"},
                           {"processId", QCoreApplication::applicationPid()},
                           {"exceptionCode", static_cast<qint64>(faultCode)},
                           {"arguments", QJsonArray::fromStringList(QCoreApplication::arguments())},
                           {"capabilities", capabilities(folder)}};
  const QString path = QDir(folder).filePath(
      QStringLiteral("kolo-%1-%2.json").arg(kind, now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(QJsonDocument(report).toJson(QJsonDocument::Indented));
  return file.commit() ? path : QString();
}
