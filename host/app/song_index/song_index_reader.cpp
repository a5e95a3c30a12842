#include "song_index/song_index_reader.h"

#include "song_index/index_root.h"
#include "trace/session_trace.h"

#include "host/index_entries.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace kolo::qtquick {
namespace {

constexpr int kMaxQueryUnits = 1024;

QString rowText(const char* text) { return text == nullptr ? QString() : QString::fromUtf8(text); }

void collectRow(const kolo_index_row* row, void* userData) {
  auto* rows = static_cast<std::vector<SongIndexRow>*>(userData);
  rows->push_back({static_cast<int32_t>(row->ordinal), rowText(row->media_path), rowText(row->cdg_path),
                   rowText(row->artist), rowText(row->title), rowText(row->provider)});
}

// The folder "current.txt" names, joined as the index library joins it.
QString pointedGeneration(const QString& root) {
  const auto bytes = readBoundedFile(root + QStringLiteral("/current.txt"), kPointerMaxBytes);
  if (!bytes) return {};
  const QString pointer = QString::fromUtf8(*bytes).trimmed();
  if (pointer.isEmpty() || pointer.contains(QStringLiteral(".."))) return {};
  return joinGenerationPath(root, pointer);
}

}  // namespace

KoloSongIndexReader::~KoloSongIndexReader() { kolo_index_handle_free(handle_); }

void KoloSongIndexReader::close() {
  kolo_index_handle_free(handle_);
  handle_ = nullptr;
  root_.clear();
  generationIdentity_.clear();
  lastOperation_ = {};
  anomalyTraced_ = false;
}

void KoloSongIndexReader::copyLastOperation() {
  kolo_index_operation_record record{};
  kolo_index_last_operation(&record);
  lastOperation_ = {record.operation, record.stage, record.outcome,
                    static_cast<int64_t>(std::min<uint64_t>(record.inspected_entries, INT64_MAX)),
                    static_cast<int64_t>(std::min<uint64_t>(record.skipped_entries, INT64_MAX))};
}

QJsonObject KoloSongIndexReader::indexDiagnosticsJson(const IndexOperationRecord& record) {
  return {{QStringLiteral("diagnosticOperation"), static_cast<qint64>(record.operation)},
          {QStringLiteral("diagnosticStage"), static_cast<qint64>(record.stage)},
          {QStringLiteral("diagnosticOutcome"), static_cast<qint64>(record.outcome)},
          {QStringLiteral("inspectedEntries"), static_cast<qint64>(record.inspectedEntries)},
          {QStringLiteral("skippedEntries"), static_cast<qint64>(record.skippedEntries)}};
}

bool KoloSongIndexReader::open(const QString& indexRoot) {
  // Cleaned like the controller's root, so the identity test below matches.
  const QString trimmed = indexRoot.trimmed();
  if (trimmed.isEmpty()) {
    close();
    return false;
  }
  const QString root = QDir::cleanPath(trimmed);
  const QString pointed = pointedGeneration(root);
  if (handle_ != nullptr && root == root_ && !pointed.isEmpty() && pointed == generationIdentity_) return true;
  IoOperationTrace span(QStringLiteral("index.generation.open"));
  kolo_index_handle* opened = kolo_index_generation_open(root.toUtf8().constData());
  copyLastOperation();
  QJsonObject details = indexDiagnosticsJson(lastOperation_);
  details.insert(QStringLiteral("previousHandleRetained"), opened == nullptr && handle_ != nullptr);
  details.insert(QStringLiteral("reservedIndexBytes"), static_cast<qint64>(kolo_index_reserved_bytes()));
  span.finish(opened ? QStringLiteral("ok") : QStringLiteral("rejected"), details);
  if (opened == nullptr) return false;
  const IndexOperationRecord record = lastOperation_;
  close();
  handle_ = opened;
  root_ = root;
  generationIdentity_ = rowText(kolo_index_generation_name(opened));
  lastOperation_ = record;
  return true;
}

std::vector<SongIndexRow> KoloSongIndexReader::search(const QString& query, int distance, int limit) {
  std::vector<SongIndexRow> rows;
  if (handle_ == nullptr) return rows;
  const QByteArray utf8 = query.toUtf8();
  int64_t result = -1;
  if (limit < 1 || static_cast<uint32_t>(limit) > kolo_index_max_rows() || query.size() > kMaxQueryUnits ||
      query.contains(QChar(0)) || static_cast<uint32_t>(utf8.size()) > kolo_index_max_query_length()) {
    lastOperation_ = {2, 1, 5, 0, 0};
  } else {
    rows.reserve(static_cast<size_t>(limit));
    result = kolo_index_search(handle_, utf8.constData(), std::max(distance, 0), static_cast<uint64_t>(limit),
                               &collectRow, &rows);
    copyLastOperation();
  }
  if (result >= 0 && lastOperation_.skippedEntries == 0) return rows;
  if (!anomalyTraced_) {
    anomalyTraced_ = true;
    QJsonObject details = indexDiagnosticsJson(lastOperation_);
    details.insert(QStringLiteral("returnedRows"), static_cast<qint64>(result));
    writeSessionTraceEvent(QStringLiteral("index.search.anomaly"), details);
  }
  if (result < 0) rows.clear();
  return rows;
}

QString KoloSongIndexReader::mediaProviderCode(const QString& mediaPath) {
  char buffer[4] = {};
  if (kolo_media_provider_code(mediaPath.toUtf8().constData(), buffer, sizeof buffer) != 1) return {};
  return QString::fromLatin1(buffer, static_cast<qsizetype>(qstrnlen(buffer, sizeof buffer)));
}

}  // namespace kolo::qtquick
