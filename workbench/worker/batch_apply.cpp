#include "worker/batch_jobs.h"

#include "worker/write_metadata.h"

namespace sonmill {
namespace {

QString writtenStatus(const FileResult& written) {
  if (written.ok) return QStringLiteral("Written");
  if (written.published) return QStringLiteral("Written — verification failed");
  return written.cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Failed");
}

}  // namespace

BatchResult applyBatch(const QList<BatchItem>& items, const WriteOptions& options, const CancelFlagRef& cancel) {
  BatchResult result;
  result.items = items;
  for (BatchItem& item : result.items) {
    if (!item.ready) {
      result.outcomes.append(FileResult{});
      continue;
    }
    item.ready = false;
    if (cancelRequested(cancel)) {
      item.row.insert("status", "Not written");
      item.row.insert("message", "Cancelled before this file.");
      result.outcomes.append(FileResult{});
      continue;
    }
    const FileResult written = writeMetadata(item.snapshot, item.edit, options, cancel);
    item.row.insert("status", writtenStatus(written));
    item.row.insert("message", !written.ok                   ? written.message
                               : written.backupPath.isEmpty() ? QStringLiteral("Metadata verified.")
                                                              : QStringLiteral("Original backup retained."));
    item.row.insert("backupPath", written.backupPath);
    item.row.insert("committed", written.published);
    result.outcomes.append(written);
  }
  return result;
}

}  // namespace sonmill
