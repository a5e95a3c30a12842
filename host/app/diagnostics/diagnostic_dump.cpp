#include "diagnostics/diagnostic_dump.h"

#include "private_files/atomic_file.h"
#include "settings/settings_values.h"

#include <QDir>
#include <QJsonDocument>
#include <QSysInfo>

namespace kolo::diagnostics {
namespace {

constexpr int kValueLimit = 4096;

QString redactedText() { return QString::fromUtf8(kolo_diagnostics_redacted_text()); }

}  // namespace

QString diagnosticDumpFileName(const QDateTime& utc) {
  return QStringLiteral("kolo-diagnostics-%1.json").arg(utc.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
}

QJsonObject diagnosticSystemInfo() {
  return {{QStringLiteral("product"), QSysInfo::prettyProductName()},
          {QStringLiteral("kernel"), QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
          {QStringLiteral("cpuArchitecture"), QSysInfo::currentCpuArchitecture()},
          {QStringLiteral("buildCpuArchitecture"), QSysInfo::buildCpuArchitecture()},
          {QStringLiteral("host"), QSysInfo::machineHostName()}};
}

DiagnosticDumpSections buildDiagnosticDumpSections(const DiagnosticDumpInputs& in) {
  DiagnosticDumpSections s;
  s.createdAt = in.createdAt.toUTC().toString(Qt::ISODateWithMs);
  s.application = {{QStringLiteral("name"), in.applicationName},
                   {QStringLiteral("version"), in.applicationVersion},
                   {QStringLiteral("shell"), QStringLiteral("Qt Quick")},
                   {QStringLiteral("profile"), in.profile}};
  s.system = in.system;
  s.hardware = in.hardware;
  s.library = {{QStringLiteral("mediaFolder"), in.mediaFolder},
               {QStringLiteral("songCount"), in.songCount},
               {QStringLiteral("indexStatus"), in.indexStatus},
               {QStringLiteral("preflight"), in.preflight},
               {QStringLiteral("commonCache"), in.commonCache}};
  s.session = {{QStringLiteral("singers"), in.singers},
               {QStringLiteral("queue"), in.queue},
               {QStringLiteral("history"), in.history},
               {QStringLiteral("playback"), in.playback}};
  s.remote = {{QStringLiteral("enabled"), in.remoteEnabled},
              {QStringLiteral("port"), in.remotePort},
              {QStringLiteral("status"), in.remoteStatus},
              {QStringLiteral("requests"), QJsonArray::fromStringList(in.remoteRequests)}};
  s.timings = in.timings;
  s.environment = in.environment;
  return s;
}

QJsonObject buildDiagnosticDump(const DiagnosticDumpSections& s) {
  return {{QStringLiteral("kind"), QStringLiteral("diagnostic-dump")},
          {QStringLiteral("createdAt"), s.createdAt},
          {QStringLiteral("application"), s.application},
          {QStringLiteral("system"), s.system},
          {QStringLiteral("hardware"), s.hardware},
          {QStringLiteral("library"), s.library},
          {QStringLiteral("session"), s.session},
          {QStringLiteral("remote"), s.remote},
          {QStringLiteral("timings"), s.timings},
          {QStringLiteral("environment"), s.environment}};
}

QString redactUrlUserInfo(const QString& value) {
  static const QString separator = QStringLiteral("://");
  QString out;
  qsizetype from = 0;
  for (;;) {
    const qsizetype scheme = value.indexOf(separator, from);
    if (scheme < 0) break;
    const qsizetype authority = scheme + separator.size();
    qsizetype end = authority;
    while (end < value.size() && !QStringLiteral("/?# \t,;").contains(value.at(end))) ++end;
    out += value.mid(from, authority - from);
    const qsizetype at = value.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at >= authority) {
      out += redactedText();
      out += value.mid(at, end - at);
    } else {
      out += value.mid(authority, end - authority);
    }
    from = end;
  }
  out += value.mid(from);
  return out;
}

QJsonObject diagnosticDumpEnvironment(const QProcessEnvironment& environment) {
  QJsonObject out;
  const QString redacted = redactedText();
  for (const QString& name : environment.keys()) {
    if (kolo_diagnostics_key_is_sensitive(name.toUtf8().constData()) != 0) {
      out.insert(name, redacted);
      continue;
    }
    out.insert(name, redactUrlUserInfo(environment.value(name)).left(kValueLimit));
  }
  return out;
}

QString diagnosticDumpStatusText(const QString& fileName, bool committed, const QString& errorText) {
  return committed ? QStringLiteral("Diagnostic dump written: %1").arg(fileName)
                   : QStringLiteral("Diagnostic dump failed: %1").arg(errorText);
}

QString writeDiagnosticDumpFile(const QString& folder, const QString& fileName, const QJsonObject& dump) {
  kolo::private_files::AtomicWriteFailure failure;
  const bool committed = kolo::private_files::writeFileAtomically(
      QDir(folder).filePath(fileName), QJsonDocument(dump).toJson(QJsonDocument::Indented), failure);
  return diagnosticDumpStatusText(fileName, committed, failure.errorText);
}

}  // namespace kolo::diagnostics
