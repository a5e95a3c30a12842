// The diagnostic dump: one JSON file for support describing the program, the
// machine, the library, the event, the request server, the timing rows and the
// environment, with every secret-looking value redacted.
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kolo::diagnostics {

struct DiagnosticDumpInputs {
  QDateTime createdAt;  // UTC
  QString applicationName;
  QString applicationVersion;
  QString profile;
  QJsonObject system;  // "product", "kernel", "cpuArchitecture", "buildCpuArchitecture", "host"
  QJsonObject hardware;
  QString mediaFolder;
  int songCount = 0;
  QString indexStatus;
  QString preflight;
  QString commonCache;
  int singers = 0;
  int queue = 0;
  int history = 0;
  QString playback;
  bool remoteEnabled = false;
  int remotePort = 0;
  QString remoteStatus;
  QStringList remoteRequests;
  QJsonArray timings;
  QJsonObject environment;
};

struct DiagnosticDumpSections {
  QString createdAt;
  QJsonObject application;
  QJsonObject system;
  QJsonObject hardware;
  QJsonObject library;
  QJsonObject session;
  QJsonObject remote;
  QJsonArray timings;
  QJsonObject environment;
};

// "kolo-diagnostics-yyyyMMdd-HHmmss-zzz.json" of the UTC instant.
QString diagnosticDumpFileName(const QDateTime& utc);

// The running system as the toolkit reports it.
QJsonObject diagnosticSystemInfo();

DiagnosticDumpSections buildDiagnosticDumpSections(const DiagnosticDumpInputs& inputs);
QJsonObject buildDiagnosticDump(const DiagnosticDumpSections& sections);

// One member per variable: "[redacted]" for a sensitive name; otherwise the
// value with the user part of any URL in it redacted, cut to 4096 units.
QJsonObject diagnosticDumpEnvironment(const QProcessEnvironment& environment);

// "scheme://user:pw@host/..." becomes "scheme://[redacted]@host/..."; the rest
// of the text is kept as it is.
QString redactUrlUserInfo(const QString& value);

QString diagnosticDumpStatusText(const QString& fileName, bool committed, const QString& errorText);

// Writes the dump owner-only through a save file; the status sentence.
QString writeDiagnosticDumpFile(const QString& folder, const QString& fileName, const QJsonObject& dump);

}  // namespace kolo::diagnostics
