// The batch editor's two jobs: the review that proves every edit on a trial
// copy, and the apply that writes the files the review found ready.
#pragma once

#include "worker/file_result.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace sonmill {

struct BatchItem {
  FileSnapshot snapshot;
  QVariantMap edit;
  QVariantMap row;
  bool ready = false;
};

struct BatchResult {
  QList<BatchItem> items;
  QList<FileResult> outcomes;
  QString error;
};

inline constexpr int kMaxBatchFiles = 128;
inline constexpr qint64 kBatchMetadataBudget = 64LL * 1024 * 1024;

// Empty when the operations are acceptable, else the refusal sentence.
QString validateBatchOperations(const QVariantMap& operations);

// The values of `key` in the snapshot: its value list, else its one non-empty value.
QStringList batchFieldValues(const FileSnapshot& snapshot, const QString& key);

// Puts every operation, in key order, into `edit` (a copy of the baseline
// fields); the note of the first field that blocks the file, or empty.
QString planBatchEdit(const QVariantMap& operations, const FileSnapshot& snapshot, QVariantMap& edit);

// What a kept snapshot costs the review's metadata budget.
qint64 batchMetadataSize(const FileSnapshot& snapshot);

// Writes `edit` into the trial copy `destination`, reads it back and removes
// the copy at once, so a review never holds more than one trial copy.
FileResult stageTrialCopy(const FileSnapshot& snapshot, const QVariantMap& edit, const QString& destination,
                          const CancelFlagRef& cancel);

BatchResult reviewBatch(const QStringList& paths, const QVariantMap& operations, const WriteOptions& options,
                        const CancelFlagRef& cancel);

BatchResult applyBatch(const QList<BatchItem>& items, const WriteOptions& options, const CancelFlagRef& cancel);

}  // namespace sonmill
