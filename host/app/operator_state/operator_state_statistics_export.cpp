// The statistics written to a file the operator chose: text, CSV or PDF,
// on lane 1 from copies, with the outcome on the status line.
#include "operator_state/operator_state.h"

#include "operator_state/report_export_guard.h"
#include "reports/report_pdf.h"
#include "statistics/statistics_export.h"

#include <QDate>
#include <QLocale>

namespace kolo::qtquick {

// The export snapshot (privacy not applied), or nothing after saying why.
std::optional<QJsonObject> KoloQtQuickOperatorState::statisticsExportSnapshot() {
  const QJsonObject snapshot = currentStatisticsSnapshot(false);
  if (snapshot.value(QStringLiteral("historyCount")).toInteger() > 0) return snapshot;
  setStatusText(QStringLiteral("No statistics to export"));
  return std::nullopt;
}

void KoloQtQuickOperatorState::runStatisticsExport(const QString& destination, const QString& busy,
                                                   const QString& done, const QString& failed,
                                                   std::function<bool()> write) {
  setStatusText(busy);
  runMediaCheck(
      [destination, files = libraryState_.mediaPaths, write = std::move(write)] {
        return writeUnlessLibraryFile(destination, files, write);
      },
      [this, done, failed](const QVariantMap& result) {
        setStatusText(reportExportStatus(result, done, failed));
      },
      KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::exportStatisticsText(const QString& path) {
  const std::optional<QJsonObject> snapshot = statisticsExportSnapshot();
  if (!snapshot) return;
  const QString destination = historyExportDestination(path, QStringLiteral("txt"));
  if (destination.isEmpty()) return;
  runStatisticsExport(destination, QStringLiteral("Exporting statistics to text"),
                      QStringLiteral("Statistics text exported"),
                      QStringLiteral("Statistics text export failed"),
                      [destination, summary = *snapshot] {
                        return kolo::statistics::writeStatisticsText(destination, summary);
                      });
}

void KoloQtQuickOperatorState::exportStatisticsCsv(const QString& path) {
  const std::optional<QJsonObject> snapshot = statisticsExportSnapshot();
  if (!snapshot) return;
  const QString destination = historyExportDestination(path, QStringLiteral("csv"));
  if (destination.isEmpty()) return;
  runStatisticsExport(destination, QStringLiteral("Exporting statistics to CSV"),
                      QStringLiteral("Statistics CSV exported"),
                      QStringLiteral("Statistics CSV export failed"),
                      [destination, summary = *snapshot] {
                        return kolo::statistics::writeStatisticsCsv(destination, summary);
                      });
}

void KoloQtQuickOperatorState::exportStatisticsPdf(const QString& path, bool twoColumns,
                                                   bool landscape) {
  const std::optional<QJsonObject> snapshot = statisticsExportSnapshot();
  if (!snapshot) return;
  const QStringList rows = kolo::statistics::statisticsReportLines(*snapshot);
  const QString destination = historyExportDestination(path, QStringLiteral("pdf"));
  if (destination.isEmpty()) return;
  const QString subtitle = QStringLiteral("%1 performances - generated %2")
                               .arg(snapshot->value(QStringLiteral("historyCount")).toInteger())
                               .arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  runStatisticsExport(
      destination, QStringLiteral("Exporting statistics to PDF"),
      QStringLiteral("Statistics PDF exported"), QStringLiteral("Statistics PDF export failed"),
      [destination, subtitle, rows, twoColumns, landscape, fonts = kolo::reports::reportFonts()] {
        return kolo::reports::writeReportPdf(destination, QStringLiteral("Statistics"), subtitle,
                                             rows, twoColumns, landscape, fonts);
      });
}

}  // namespace kolo::qtquick
