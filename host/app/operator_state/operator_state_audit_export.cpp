// Session History's report export: the default folder and name, the checks
// on format, folder and name, and the writer for the chosen form.
#include "operator_state/operator_state.h"

#include "history/session_history_report.h"
#include "history/session_history_rows.h"
#include "library/library_export.h"
#include "reports/report_pdf.h"

#include "qt_jobs/remote_jobs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::auditExportDefaultFolder() const {
  for (const auto location : {QStandardPaths::HomeLocation, QStandardPaths::DocumentsLocation,
                              QStandardPaths::AppLocalDataLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty()) return folder;
  }
  return {};
}

QString KoloQtQuickOperatorState::auditExportDefaultName() const {
  const bool selected = audit_.selectedIndex >= 0 && audit_.selectedIndex < audit_.rows.size() &&
                        auditAdminUnlocked();
  return kolo::history::defaultSessionReportName(
      selected
          ? audit_.rows.at(audit_.selectedIndex).toMap().value(QStringLiteral("name")).toString()
          : QString());
}

void KoloQtQuickOperatorState::exportSelectedAuditSessionReport(const QString& folderPath,
                                                                const QString& fileName,
                                                                const QString& requestedFormat) {
  if (!auditAdminUnlocked() || audit_.actionRows.isEmpty())
    return setStatusText(QStringLiteral("No Session History report to export"));
  QString format = requestedFormat.trimmed().toLower();
  if (format == QLatin1String("text")) format = QStringLiteral("txt");
  static const QStringList formats = {QStringLiteral("csv"),  QStringLiteral("txt"),
                                      QStringLiteral("json"), QStringLiteral("gcf"),
                                      QStringLiteral("auto"), QStringLiteral("pdf")};
  if (!formats.contains(format))
    return setStatusText(QStringLiteral("Unsupported Session History export format"));
  const QVariantMap session = audit_.selectedIndex >= 0 && audit_.selectedIndex < audit_.rows.size()
                                  ? audit_.rows.at(audit_.selectedIndex).toMap()
                                  : QVariantMap();
  QByteArray encoded;
  if (format == QLatin1String("json") || format == QLatin1String("gcf") ||
      format == QLatin1String("auto")) {
    const kolo::history::StructuredReport report =
        kolo::history::exportHistoryStructured(session, audit_.actionRows, format);
    if (report.bytes.isEmpty())
      return setStatusText(QStringLiteral("Session History report could not be encoded"));
    encoded = report.bytes;
    format = report.form;
  }

  QString folder = folderPath.trimmed();
  if (folder.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
    folder = QUrl(folder).toLocalFile();
  if (folder.isEmpty()) folder = auditExportDefaultFolder();
  if (!QDir().mkpath(folder))
    return setStatusText(QStringLiteral("Session History export folder unavailable"));
  const QString name = kolo::history::sessionReportBaseName(fileName, auditExportDefaultName());
  const QString path = QDir(folder).filePath(QStringLiteral("%1.%2").arg(name.left(120), format));

  const QString title =
      session.value(QStringLiteral("name"), QStringLiteral("Session History")).toString();
  const QString generated =
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  // Every form is checked, by name and by the file itself: an UltraStar song
  // is listed by its ".txt", and a link to a song would be written through.
  refreshLibraryMediaPaths();
  const bool allowed =
      kolo::core::isSafeExportTarget(QDir::cleanPath(QFileInfo(path).absoluteFilePath()),
                                     libraryState_.mediaPaths) &&
      !exportDestinationIsLibraryFile(path, libraryState_.mediaPaths);
  bool written = false;
  if (!allowed) {
    // Refused like a failed write.
  } else if (format == QLatin1String("pdf")) {
    const QStringList lines = kolo::history::historyRowTexts(audit_.actionRows);
    written =
        core_ &&
        kolo::reports::writeReportPdf(
            path, title, QStringLiteral("%1 rows - generated %2").arg(lines.size()).arg(generated),
            lines, false, false, kolo::reports::reportFonts());
  } else if (format == QLatin1String("csv") || format == QLatin1String("txt")) {
    written = kolo::history::writeHistoryReport(path, format, title, generated, session,
                                                audit_.actionRows);
  } else {
    written = kolo::history::writeReportFile(path, encoded);
  }
  if (!written) return setStatusText(QStringLiteral("Session History export failed"));
  const QFileInfo file(path);
  status_.status = QStringLiteral("Session History exported: %1").arg(file.fileName());
  showToast(
      QStringLiteral("%1 exported to %2")
          .arg(file.fileName(), QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
  emit changed();
}

}  // namespace kolo::qtquick
