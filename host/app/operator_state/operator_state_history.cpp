// The performed history of the event: its rows, the history dialog's
// operations, the exports, and the import of a legacy session file.
#include "operator_state/operator_state.h"

#include "operator_state/background_work.h"
#include "operator_state/report_export_guard.h"
#include "history/performance_rows.h"
#include "legacy_import/legacy_session.h"
#include "library/library_export.h"
#include "recovery/recovery_snapshot.h"
#include "reports/history_report.h"
#include "reports/report_pdf.h"

#include "api/kolo_core.h"
#include "media/regular_file.h"
#include "qt_jobs/remote_jobs.h"
#include "settings/settings_values.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace kolo::qtquick {
namespace {

kolo::history::PerformanceEntry readPerformanceEntry(kolo_core* core, int index, const QVariantMap& performers) {
  kolo::history::PerformanceEntry e;
  e.id = kolo_core_history_entry_id(core, index);
  e.songId = kolo_core_history_entry_song_id(core, index);
  e.singerId = kolo_core_history_entry_singer_id(core, index);
  e.singer = KoloQtQuickOperatorState::coreText(kolo_core_history_entry_singer_name(core, index));
  e.title = KoloQtQuickOperatorState::coreText(kolo_core_history_entry_title(core, index));
  e.artist = KoloQtQuickOperatorState::coreText(kolo_core_history_entry_artist(core, index));
  e.provider = KoloQtQuickOperatorState::coreText(kolo_core_history_entry_karaoke_provider(core, index));
  e.path = KoloQtQuickOperatorState::coreText(kolo_core_history_entry_path(core, index));
  e.playedAt = kolo_core_history_entry_played_at(core, index);
  e.performers = performers;
  return e;
}

// The file behind a dialog's URL text, or the text itself as a path.
QString localPathOf(const QString& text) {
  const QUrl url(text, QUrl::TolerantMode);
  return url.isLocalFile() ? url.toLocalFile() : text;
}

}  // namespace

int KoloQtQuickOperatorState::performanceRows() {
  kolo_core* core = core_.get();
  const int count = core ? kolo_core_history_count(core) : 0;
  const quint64 revision = core ? kolo_core_history_revision(core) : 0;
  HistoryState& h = history_;
  if (revision == h.builtRevision && rows_.venueSingerRecords == h.builtVenueRecords) return count;
  h.rows.clear();
  h.lines.clear();
  h.order.clear();
  const int limit = std::min(count, static_cast<int>(kolo_history_row_limit()));
  h.rows.reserve(limit);
  h.lines.reserve(limit);
  h.order.reserve(limit);
  for (int i = 0; i < limit; ++i) {
    const int index = count - 1 - i;
    const kolo::history::PerformanceEntry entry = readPerformanceEntry(core, index, performersForQueueEntry(2, index));
    h.order.append(index);
    h.lines.append(kolo::history::performanceLine(entry));
    h.rows.append(kolo::history::performanceRow(entry, rows_.venueSingerRecords));
  }
  ++h.generation;
  h.builtRevision = revision;
  h.builtVenueRecords = rows_.venueSingerRecords;
  return count;
}

void KoloQtQuickOperatorState::publishHistoryRows() {
  HistoryState& h = history_;
  if (h.rows == h.publishedRows && h.lines == h.publishedLines) return;
  h.publishedRows = h.rows;
  h.publishedLines = h.lines;
  emit historyRowsChanged();
}

void KoloQtQuickOperatorState::showHistoryDialog() {
  history_.dialogVisible = true;
  setStatusText(QStringLiteral("History visible"));
}

void KoloQtQuickOperatorState::hideHistoryDialog() {
  history_.dialogVisible = false;
  setStatusText(QStringLiteral("History hidden"));
}

void KoloQtQuickOperatorState::replayHistoryEntry(int historyIndex, int singerIndex) {
  if (!ensureEventEditable()) return;
  kolo_core* core = core_.get();
  if (historyIndex < 0 || historyIndex >= history_.order.size() || singerIndex < 0 ||
      singerIndex >= kolo_core_singer_count(core))
    return;
  const int entryId = kolo_core_history_entry_id(core, history_.order.at(historyIndex));
  const int singerId = kolo_core_singer_id(core, singerIndex);
  // A replay that started nothing keeps the replayed entry current.
  if (kolo_core_replay_history_entry(core, entryId, singerId) && kolo_core_play(core)) {
    loaded_.started = true;
    loaded_.completed = false;
    resetOperatorHistory();
    status_.status = QStringLiteral("Replayed history entry");
  } else {
    status_.status = QStringLiteral("Could not replay history entry");
  }
  refreshPublishedState();
}

void KoloQtQuickOperatorState::reAddHistoryEntry(int historyIndex, int singerIndex) {
  if (!ensureEventEditable()) return;
  kolo_core* core = core_.get();
  if (historyIndex < 0 || historyIndex >= history_.order.size()) return;
  if (singerIndex < 0 || singerIndex >= kolo_core_singer_count(core)) {
    setStatusText(QStringLiteral("Select a singer before re-adding history"));
    return;
  }
  const QList<int> songIds{kolo_core_history_entry_song_id(core, history_.order.at(historyIndex))};
  const int singerId = kolo_core_singer_id(core, singerIndex);
  if (deferDuplicateQueueIfNeeded(songIds, singerId, false, false)) return;
  queueSongIdsForSinger(songIds, singerId, false, false, false);
}

void KoloQtQuickOperatorState::revealHistoryEntry(int historyIndex) {
  if (!core_ || historyIndex < 0 || historyIndex >= history_.order.size()) return;
  const QFileInfo media(coreText(kolo_core_history_entry_path(core_.get(), history_.order.at(historyIndex))));
  // A moved file opens the folder it used to be in.
  const QString location = media.exists() ? media.absoluteFilePath() : media.absolutePath();
  QDesktopServices::openUrl(QUrl::fromLocalFile(location));
  setStatusText(QStringLiteral("Opened history media location"));
}

QList<kolo::records::HistoryExportRow> KoloQtQuickOperatorState::historyExportRows() const {
  QList<kolo::records::HistoryExportRow> rows;
  kolo_core* core = core_.get();
  if (!core) return rows;
  rows.reserve(history_.order.size());
  for (const int index : history_.order)
    rows.append(kolo::records::historyExportRow(
        kolo_core_history_entry_played_at(core, index), coreText(kolo_core_history_entry_singer_name(core, index)),
        coreText(kolo_core_history_entry_artist(core, index)), coreText(kolo_core_history_entry_title(core, index)),
        coreText(kolo_core_history_entry_path(core, index))));
  return rows;
}

QString KoloQtQuickOperatorState::historyExportDestination(const QString& path, const QString& extension) {
  const QString destination = kolo::core::exportFilePath(path, extension);
  if (destination.isEmpty()) return {};
  refreshLibraryMediaPaths();
  if (!kolo::core::isSafeExportTarget(destination, libraryState_.mediaPaths)) {
    setStatusText(QStringLiteral("Export destination is part of the media library"));
    return {};
  }
  return destination;
}

void KoloQtQuickOperatorState::exportHistoryCsv(const QString& path) {
  if (!core_ || kolo_core_history_count(core_.get()) <= 0) return setStatusText(QStringLiteral("No history to export"));
  const QString destination = historyExportDestination(path, QStringLiteral("csv"));
  if (destination.isEmpty()) return;
  performanceRows();
  const QList<kolo::records::HistoryExportRow> rows = historyExportRows();
  setStatusText(QStringLiteral("Exporting history to CSV"));
  runMediaCheck(
      [destination, rows, files = libraryState_.mediaPaths] {
        return writeUnlessLibraryFile(destination, files, [&] { return kolo::reports::writeHistoryCsv(destination, rows); });
      },
      [this](const QVariantMap& result) { finishHistoryCsvExport(result); }, KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::exportHistoryText(const QString& path) {
  if (!core_ || kolo_core_history_count(core_.get()) <= 0) return setStatusText(QStringLiteral("No history to export"));
  const QString destination = historyExportDestination(path, QStringLiteral("txt"));
  if (destination.isEmpty()) return;
  performanceRows();
  const QList<kolo::records::HistoryExportRow> rows = historyExportRows();
  setStatusText(QStringLiteral("Exporting history to text"));
  runMediaCheck(
      [destination, rows, files = libraryState_.mediaPaths] {
        return writeUnlessLibraryFile(destination, files, [&] { return kolo::reports::writeHistoryText(destination, rows); });
      },
      [this](const QVariantMap& result) { finishHistoryTextExport(result); }, KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::exportHistoryPdf(const QString& path, bool twoColumns, bool landscape) {
  if (!core_ || kolo_core_history_count(core_.get()) <= 0) return setStatusText(QStringLiteral("No history to export"));
  performanceRows();
  const QList<kolo::records::HistoryExportRow> rows = historyExportRows();
  const QString destination = historyExportDestination(path, QStringLiteral("pdf"));
  if (destination.isEmpty()) return;
  const QStringList lines = kolo::reports::writeHistoryPdf(rows);
  const QString subtitle = QStringLiteral("%1 performances - generated %2")
                               .arg(lines.size())
                               .arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  setStatusText(QStringLiteral("Exporting history to PDF"));
  runMediaCheck(
      [destination, subtitle, lines, twoColumns, landscape, fonts = kolo::reports::reportFonts(),
       files = libraryState_.mediaPaths] {
        return writeUnlessLibraryFile(destination, files, [&] {
          return kolo::reports::writeReportPdf(destination, QStringLiteral("History"), subtitle, lines, twoColumns,
                                               landscape, fonts);
        });
      },
      [this](const QVariantMap& result) { finishHistoryPdfExport(result); }, KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishHistoryCsvExport(const QVariantMap& result) {
  setStatusText(reportExportStatus(result, QStringLiteral("History CSV exported"), QStringLiteral("History CSV export failed")));
}

void KoloQtQuickOperatorState::finishHistoryTextExport(const QVariantMap& result) {
  setStatusText(
      reportExportStatus(result, QStringLiteral("History text exported"), QStringLiteral("History text export failed")));
}

void KoloQtQuickOperatorState::finishHistoryPdfExport(const QVariantMap& result) {
  setStatusText(reportExportStatus(result, QStringLiteral("History PDF exported"), QStringLiteral("History PDF export failed")));
}

namespace {

// The session file's text, or the reason it cannot be used. A FIFO or device
// picked in the dialog never blocks the window: only regular files open.
std::optional<std::string> readSessionFile(const QString& path, QString& error) {
  const uint64_t maxBytes = kolo_session_file_max_bytes();
  errno = 0;
  const std::optional<kolo::core::RegularFile> file =
      kolo::core::RegularFile::open(QFile::encodeName(path).toStdString(), true);
  if (!file) {
    error = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("Not a regular file");
    return std::nullopt;
  }
  errno = 0;
  std::optional<std::string> bytes = file->size() > maxBytes ? std::nullopt : file->readAll(maxBytes);
  if (!bytes)
    error = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("Session file is too large");
  return bytes;
}

// The converted snapshot of a legacy session text, or the reason it is refused.
QJsonObject convertedLegacySession(const std::string& text, QString& error) {
  const kolo::json::Outcome<kolo::json::Value> legacy = kolo::json::read_document(text);
  if (!legacy || !legacy.value->is_object()) {
    error = QStringLiteral("Invalid session JSON");
    return {};
  }
  const kolo::json::Value snapshot = kolo::legacy_import::applyLegacySession(*legacy.value, error);
  if (!error.isEmpty()) return {};
  const QJsonObject converted =
      QJsonDocument::fromJson(QByteArray::fromStdString(kolo::json::dump_compact(snapshot))).object();
  if (!validateRecoverySnapshot(converted)) error = QStringLiteral("Invalid session data");
  return converted;
}

}  // namespace

bool KoloQtQuickOperatorState::importLegacySession(const QString& fileUrl) {
  if (!ensureEventEditable()) return false;
  QString error;
  QJsonObject converted;
  if (const std::optional<std::string> text = readSessionFile(localPathOf(fileUrl), error))
    converted = convertedLegacySession(*text, error);
  if (!error.isEmpty()) {
    setStatusText(error);
    return false;
  }
  if (!archiveCurrentEventRecovery(nullptr)) {
    setStatusText(QStringLiteral("Could not preserve the current session; import cancelled"));
    return false;
  }
  return restoreEventRecoveryDocument(converted, false, [this] { finishLegacySessionImport(); }, false);
}

void KoloQtQuickOperatorState::finishLegacySessionImport() {
  saveEventRecovery();
  refreshRecoveryArchives();
  setStatusText(QStringLiteral("Imported legacy native session; previous session archived"));
}

}  // namespace kolo::qtquick
