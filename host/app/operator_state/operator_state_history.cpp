// History exports: the rows are taken from the core on the GUI thread, the
// file is written on the general lane.
#include "operator_state/operator_state.h"

#include "operator_state/background_work.h"
#include "records/export_rows.h"
#include "reports/history_report.h"
#include "reports/report_pdf.h"

#include "api/kolo_core.h"

#include <QDateTime>
#include <QLocale>

namespace kolo::qtquick {
namespace {

// Newest performance first.
QList<kolo::records::HistoryExportRow> historyRows(kolo_core* core) {
  QList<kolo::records::HistoryExportRow> rows;
  if (!core) return rows;
  const int32_t count = kolo_core_history_count(core);
  for (int32_t index = count - 1; index >= 0; --index) {
    rows.append(kolo::records::historyExportRow(
        kolo_core_history_entry_played_at(core, index),
        QString::fromUtf8(kolo_core_history_entry_singer_name(core, index)),
        QString::fromUtf8(kolo_core_history_entry_artist(core, index)),
        QString::fromUtf8(kolo_core_history_entry_title(core, index)),
        QString::fromUtf8(kolo_core_history_entry_path(core, index))));
  }
  return rows;
}

}  // namespace

void KoloQtQuickOperatorState::exportHistoryCsv(const QString& path) {
  runMediaCheck([path, rows = historyRows(core_.get())] { return exportResult(kolo::reports::writeHistoryCsv(path, rows)); },
                [this](const QVariantMap& result) { finishHistoryCsvExport(result); },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::exportHistoryText(const QString& path) {
  runMediaCheck([path, rows = historyRows(core_.get())] { return exportResult(kolo::reports::writeHistoryText(path, rows)); },
                [this](const QVariantMap& result) { finishHistoryTextExport(result); },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::exportHistoryPdf(const QString& path, bool twoColumns, bool landscape) {
  const QList<kolo::records::HistoryExportRow> rows = historyRows(core_.get());
  const QString subtitle = QStringLiteral("%1 performances - generated %2")
                               .arg(rows.size())
                               .arg(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
  runMediaCheck(
      [path, subtitle, lines = kolo::reports::writeHistoryPdf(rows), twoColumns, landscape,
       fonts = kolo::reports::reportFonts()] {
        return exportResult(kolo::reports::writeReportPdf(path, QStringLiteral("History"), subtitle, lines,
                                                          twoColumns, landscape, fonts));
      },
      [this](const QVariantMap& result) { finishHistoryPdfExport(result); }, KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishHistoryCsvExport(const QVariantMap& result) {
  setStatusText(result.value(QStringLiteral("ok")).toBool() ? QStringLiteral("History CSV exported")
                                                            : QStringLiteral("History CSV export failed"));
}

void KoloQtQuickOperatorState::finishHistoryTextExport(const QVariantMap& result) {
  setStatusText(result.value(QStringLiteral("ok")).toBool() ? QStringLiteral("History text exported")
                                                            : QStringLiteral("History text export failed"));
}

void KoloQtQuickOperatorState::finishHistoryPdfExport(const QVariantMap& result) {
  setStatusText(result.value(QStringLiteral("ok")).toBool() ? QStringLiteral("History PDF exported")
                                                            : QStringLiteral("History PDF export failed"));
}

}  // namespace kolo::qtquick
