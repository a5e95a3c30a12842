#include "queue/previews.h"

namespace kolo::queue {
namespace {

QVariantMap firstRowWith(const QVariantList& rows, const QString& key, int value) {
  for (const QVariant& row : rows)
    if (row.toMap().value(key).toInt() == value) return row.toMap();
  return {};
}

}  // namespace

QStringList previewCandidates(const QVariantList& queueRows) {
  QStringList paths;
  for (const QVariant& row : queueRows) {
    if (paths.size() == kPreviewCandidateLimit) break;
    const QString path = row.toMap().value(QStringLiteral("path")).toString();
    if (!path.isEmpty()) paths.append(path);
  }
  return paths;
}

QVariantMap queuedPreviewRecord(const QVariantList& queueRows, int replacementQueueEntryId, int nextSingerId,
                                const QVariantMap& loadedRecord) {
  if (replacementQueueEntryId > 0) return firstRowWith(queueRows, QStringLiteral("id"), replacementQueueEntryId);
  if (!loadedRecord.isEmpty()) return loadedRecord;
  return firstRowWith(queueRows, QStringLiteral("singerId"), nextSingerId);
}

QVariantMap selectedSingerPreview(const QVariantList& selectedSingerRows) {
  for (const QVariant& value : selectedSingerRows) {
    const QVariantMap row = value.toMap();
    if (row.value(QStringLiteral("playing")).toBool() || row.value(QStringLiteral("queueIndex"), -1).toInt() >= 0)
      return row;
  }
  return {};
}

}  // namespace kolo::queue
