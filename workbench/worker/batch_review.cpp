#include "worker/batch_jobs.h"

#include "worker/field_keys.h"
#include "worker/json_variant.h"
#include "worker/read_metadata.h"
#include "worker/write_metadata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace sonmill {
namespace {

constexpr qsizetype kMaxValueLength = 4096;
constexpr qsizetype kMaxJoinedLength = 16384;
constexpr qsizetype kMaxValueCount = 64;

const QString kSeparateValuesNote = QStringLiteral(": clean separate values individually in Meta → Values.");
const QString kLimitsNote =
    QStringLiteral(": the complete existing value exceeds batch review limits; use individual Meta review.");
const QString kProtectedNote = QStringLiteral(": this field is protected or unsupported.");
const QString kCafNote = QStringLiteral(": CAF comma-separated values require individual Values editing.");
const QString kValueListNote =
    QStringLiteral(": replacing the complete value list requires individual Values or Compatibility review.");

QString cleaned(const QString& key, const QString& value) {
  return key == QLatin1String("comment") ? value.trimmed() : value.simplified();
}

// Puts one operation into `edit`; the note that blocks the file, or empty.
QString planOperation(const QString& key, const QVariantMap& operation, const FileSnapshot& snapshot,
                      QVariantMap& edit) {
  const QString action = operation.value("action").toString();
  const QString baseline = snapshot.fields.value(key).toString();
  QString value = action == QLatin1String("set") ? operation.value("value").toString()
                  : action == QLatin1String("clean") ? baseline
                                                     : QString();
  const QStringList values = batchFieldValues(snapshot, key);
  const qsizetype count = values.size();
  if (action == QLatin1String("clean")) {
    if (count > 1) return key + kSeparateValuesNote;
    value = cleaned(key, value);
  }
  if (value == baseline && count <= 1) return {};
  const bool tooLong = std::any_of(values.begin(), values.end(),
                                   [](const QString& entry) { return entry.size() >= kMaxValueLength; });
  if (count >= kMaxValueCount || values.join('\n').size() > kMaxJoinedLength || tooLong) return key + kLimitsNote;
  const QVariantMap& report = snapshot.originalMetadata;
  if (!report.value("writableFields").toStringList().contains(key)) return key + kProtectedNote;
  if (report.value("valueSeparator").toString() == QLatin1String(",") && value.contains(',')) return key + kCafNote;
  if (count >= 2 && report.value("multiWritableFields").toStringList().contains(key)) {
    QVariantMap lists = edit.value(kValuesKey).toMap();
    lists.insert(key, value.isEmpty() ? QVariantList{} : QVariantList{value});
    edit.insert(kValuesKey, lists);
  } else if (count >= 2 && value == baseline) {
    return key + kValueListNote;
  }
  edit.insert(key, value);
  return {};
}

QVariantList changesBetween(const QVariantMap& operations, const FileSnapshot& before, const FileSnapshot& after) {
  QVariantList changes;
  for (auto operation = operations.begin(); operation != operations.end(); ++operation) {
    const QStringList was = batchFieldValues(before, operation.key());
    const QStringList now = batchFieldValues(after, operation.key());
    if (was != now) changes.append(QVariantMap{{"field", operation.key()}, {"before", was}, {"after", now}});
  }
  return changes;
}

bool pairedCdgBeside(const QFileInfo& source) {
  const QString stem = source.absolutePath() + '/' + source.completeBaseName();
  return QFileInfo::exists(stem + ".cdg") || QFileInfo::exists(stem + ".CDG");
}

void block(BatchItem& item, const QString& message) {
  item.snapshot = FileSnapshot{};
  item.edit.clear();
  item.row.insert("message", message);
}

}  // namespace

QString validateBatchOperations(const QVariantMap& operations) {
  if (operations.isEmpty() || operations.size() > standardFieldKeys().size())
    return QStringLiteral("Choose at least one field to change.");
  static const QStringList kActions{"set", "clear", "clean"};
  for (auto entry = operations.begin(); entry != operations.end(); ++entry) {
    const QVariantMap operation = entry.value().toMap();
    const QString action = operation.value("action").toString();
    const QString value = operation.value("value").toString();
    if (!standardFieldKeys().contains(entry.key()) || !kActions.contains(action))
      return QStringLiteral("Batch edits support the seven standard fields only.");
    if (action == QLatin1String("set") &&
        (value.trimmed().isEmpty() || value.size() > kMaxValueLength || value.contains(QChar(0))))
      return QStringLiteral("Enter a value of at most 4,096 characters, or choose Clear explicitly.");
  }
  return {};
}

QStringList batchFieldValues(const FileSnapshot& snapshot, const QString& key) {
  QStringList values;
  for (const QVariant& value : snapshot.originalMetadata.value("multiple").toMap().value(key).toList())
    values.append(value.toString());
  if (values.isEmpty()) {
    const QString single = snapshot.fields.value(key).toString();
    if (!single.isEmpty()) values.append(single);
  }
  return values;
}

QString planBatchEdit(const QVariantMap& operations, const FileSnapshot& snapshot, QVariantMap& edit) {
  for (auto operation = operations.begin(); operation != operations.end(); ++operation) {
    const QString note = planOperation(operation.key(), operation.value().toMap(), snapshot, edit);
    if (!note.isEmpty()) return note;
  }
  return {};
}

qint64 batchMetadataSize(const FileSnapshot& snapshot) {
  return static_cast<qint64>(kolo::json::dump_compact(toJson(snapshot.originalMetadata)).size()) +
         static_cast<qint64>(kolo::json::dump_compact(toJson(snapshot.fields)).size()) + snapshot.tagBytes.size() +
         snapshot.secondaryTagBytes.size();
}

FileResult stageTrialCopy(const FileSnapshot& snapshot, const QVariantMap& edit, const QString& destination,
                          const CancelFlagRef& cancel) {
  FileResult staged = saveMetadataCopy(snapshot, edit, destination, cancel);
  QFile::remove(destination);
  return staged;
}

BatchResult reviewBatch(const QStringList& paths, const QVariantMap& operations, const WriteOptions& options,
                        const CancelFlagRef& cancel) {
  BatchResult result;
  result.error = validateBatchOperations(operations);
  if (!result.error.isEmpty()) return result;
  if (paths.isEmpty() || paths.size() > kMaxBatchFiles) {
    result.error = QStringLiteral("Choose between 1 and 128 files for one batch.");
    return result;
  }
  QTemporaryDir staging(QDir::tempPath() + QStringLiteral("/.sonmill-batch-XXXXXX"));
  if (!staging.isValid()) {
    result.error = QStringLiteral("Unable to create batch review staging.");
    return result;
  }
  QSet<QString> seen;
  qint64 budgetUsed = 0;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    BatchItem item;
    item.row = {{"path", info.absoluteFilePath()},
                {"name", info.fileName()},
                {"folder", info.absolutePath()},
                {"status", "Blocked"},
                {"changes", QVariantList{}}};
    if (cancelRequested(cancel)) {
      result.error = QStringLiteral("Batch review cancelled. No files were written.");
      break;
    }
    const auto finish = [&](const QString& blockMessage) {
      block(item, blockMessage);
      result.items.append(item);
    };
    if (info.isRelative() || seen.contains(info.absoluteFilePath())) {
      finish(QStringLiteral("Choose unique absolute local file paths."));
      continue;
    }
    seen.insert(info.absoluteFilePath());
    const FileResult read = readMetadata(path, cancel);
    if (!read.ok) {
      finish(read.message);
      continue;
    }
    item.snapshot = read.snapshot;
    const QVariantMap& report = item.snapshot.originalMetadata;
    if (item.snapshot.formatLabel == QLatin1String("Dff")) {
      finish(QStringLiteral("DFF requires an individual native-text review in Meta before writing."));
      continue;
    }
    if (report.value("sourceReadOnly").toBool() || report.value("requiresConversion").toBool()) {
      finish(QStringLiteral("Protected metadata requires individual review in Meta."));
      continue;
    }
    // Only kept snapshots count, so the size is added once the file is ready.
    const qint64 metadataSize = batchMetadataSize(item.snapshot);
    if (budgetUsed + metadataSize > kBatchMetadataBudget) {
      finish(QStringLiteral("Batch review metadata exceeds 64 MiB. Use a smaller batch."));
      continue;
    }
    item.edit = item.snapshot.fields;
    const QString note = planBatchEdit(operations, item.snapshot, item.edit);
    if (!note.isEmpty()) {
      finish(note);
      continue;
    }
    if (item.edit == item.snapshot.fields) {
      item.snapshot = FileSnapshot{};
      item.edit.clear();
      item.row.insert("status", "Unchanged");
      item.row.insert("message", "No changes needed.");
      result.items.append(item);
      continue;
    }
    if (options.preventEmptyWrite && allEditableFieldsBlank(item.edit)) {
      finish(QStringLiteral("Clearing every descriptive field is blocked in Settings."));
      continue;
    }
    const QString trialPath = staging.filePath(QString::number(result.items.size()) + '.' + info.suffix());
    const FileResult staged = stageTrialCopy(item.snapshot, item.edit, trialPath, cancel);
    if (!staged.ok) {
      finish(staged.message);
      continue;
    }
    const QVariantList changes = changesBetween(operations, item.snapshot, staged.snapshot);
    if (changes.isEmpty()) {
      finish(QStringLiteral("The requested edit could not be represented without additional review."));
      continue;
    }
    budgetUsed += metadataSize;
    item.row.insert("changes", changes);
    item.row.insert("status", "Ready");
    item.row.insert("cdg", pairedCdgBeside(info));
    item.row.insert("message", "Audio and unselected metadata preserved.");
    item.ready = true;
    result.items.append(item);
  }
  return result;
}

}  // namespace sonmill
