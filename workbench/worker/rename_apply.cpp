#include "worker/rename_jobs.h"

#include "worker/writer_lock.h"

#include <QFileInfo>
#include <QUuid>

#include <memory>
#include <vector>

namespace sonmill {
namespace {

QString caseOnlyTemporaryName(const QString& from) {
  return QFileInfo(from).absolutePath() + QStringLiteral("/.sonmill-rename-") +
         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
}

// Takes the lock of every path of the item in sorted order, one attempt each.
bool lockItem(const RenameItem& item, std::vector<std::unique_ptr<WriterLock>>& held, const RenameFileSystem& files) {
  QStringList paths;
  for (const RenamePair& pair : item.pairs) paths << pair.from << pair.to;
  paths.removeDuplicates();
  std::sort(paths.begin(), paths.end());
  QStringList heldLockPaths;
  for (const QString& path : paths) {
    const QString lockPath = path + kWriterLockSuffix;
    // A case-only rename names one lock file twice on a case-insensitive folder.
    const bool taken = std::any_of(heldLockPaths.begin(), heldLockPaths.end(),
                                   [&](const QString& other) { return files.sameFile(other, lockPath); });
    if (taken) continue;
    auto lock = std::make_unique<WriterLock>(path);
    if (!lock->tryTake()) return false;
    held.push_back(std::move(lock));
    heldLockPaths.append(lockPath);
  }
  return true;
}

// Moves back, from the last to the first, every rename whose bytes are
// provably unchanged; what cannot go back stays listed.
void rollBack(QList<RenamePair>& completed, const RenameFileSystem& files) {
  for (qsizetype at = completed.size() - 1; at >= 0; --at) {
    const RenamePair& done = completed[at];
    QByteArray digest;
    qint64 size = 0;
    if (!admitRenameSource(done.to, digest, size, nullptr).isEmpty() || digest != done.digest || size != done.size)
      continue;
    if (files.move(done.to, done.from)) completed.removeAt(at);
  }
}

bool verified(const QList<RenamePair>& completed) {
  return std::all_of(completed.begin(), completed.end(), [](const RenamePair& done) {
    QByteArray digest;
    qint64 size = 0;
    return admitRenameSource(done.to, digest, size, nullptr).isEmpty() && digest == done.digest && size == done.size;
  });
}

void applyOne(RenameItem& item, RenameResult& result, const CancelFlagRef& cancel, const RenameFileSystem& files) {
  std::vector<std::unique_ptr<WriterLock>> locks;
  QString error;
  if (!lockItem(item, locks, files)) error = QStringLiteral("Another operation owns a source or destination.");
  for (const RenamePair& pair : item.pairs) {
    if (!error.isEmpty()) break;
    error = checkRenamePair(pair, cancel, files);
  }
  QList<RenamePair> completed;
  for (const RenamePair& pair : item.pairs) {
    if (!error.isEmpty()) break;
    QString output;
    error = renameWithoutOverwrite(pair, output, files);
    if (output != pair.from) completed.append({pair.from, output, pair.digest, pair.size});
  }
  if (!error.isEmpty() && !completed.isEmpty()) rollBack(completed, files);
  if (error.isEmpty() && !verified(completed))
    error = QStringLiteral("Renamed file failed full-byte verification. Check reported paths before editing.");
  QStringList actualPaths;
  for (const RenamePair& done : completed) {
    result.movedPaths.insert(done.from, done.to);
    actualPaths.append(done.to);
  }
  item.row.insert("status", error.isEmpty()         ? QStringLiteral("Renamed")
                            : completed.isEmpty() ? QStringLiteral("Failed")
                                                  : QStringLiteral("Needs attention"));
  item.row.insert("message", error.isEmpty() ? QStringLiteral("Renamed and verified. File bytes unchanged.") : error);
  if (!completed.isEmpty()) {
    result.journal.append({completed, {}, false});
    item.row.insert("actualPaths", actualPaths.join('\n'));
  }
}

}  // namespace

QString renameWithoutOverwrite(const RenamePair& pair, QString& output, const RenameFileSystem& files) {
  output = pair.from;
  if (!files.sameFile(pair.from, pair.to)) {
    if (!files.move(pair.from, pair.to))
      return QStringLiteral("Could not rename without overwriting. Check destination permissions and preview again.");
    output = pair.to;
    return {};
  }
  const QString middle = caseOnlyTemporaryName(pair.from);
  if (!files.move(pair.from, middle)) return QStringLiteral("Could not stage a case-only rename.");
  output = middle;
  if (files.move(middle, pair.to)) {
    output = pair.to;
    return {};
  }
  if (files.move(middle, pair.from)) output = pair.from;
  return QStringLiteral("Could not finish case-only rename. Check the reported path.");
}

RenameResult applyRenames(const QList<RenameItem>& items, const CancelFlagRef& cancel, const RenameFileSystem& files) {
  RenameResult result;
  result.items = items;
  for (RenameItem& item : result.items) {
    if (!item.ready) continue;
    item.ready = false;
    if (cancelRequested(cancel)) {
      item.row.insert("status", "Not renamed");
      item.row.insert("message", "Cancelled before this file.");
      continue;
    }
    applyOne(item, result, cancel, files);
  }
  return result;
}

RenameResult reviewRenameUndo(const QList<RenameItem>& journal, const CancelFlagRef& cancel) {
  RenameResult result;
  for (qsizetype at = journal.size() - 1; at >= 0; --at) {
    RenameItem item;
    for (const RenamePair& done : journal[at].pairs) item.pairs.append({done.to, done.from, done.digest, done.size});
    if (!item.pairs.isEmpty()) {
      item.row = renameRow(item.pairs.first().from, item.pairs.first().to);
      item.ready = true;
      for (const RenamePair& pair : item.pairs) {
        const QString refusal = checkRenamePair(pair, cancel);
        if (refusal.isEmpty()) continue;
        item.ready = false;
        item.row.insert("message", refusal);
        break;
      }
      item.row.insert("status", item.ready ? "Ready" : "Blocked");
      if (item.pairs.size() > 1) item.row.insert("sidecar", "Restore paired CDG name too.");
    }
    result.items.append(item);
  }
  blockRenameCollisions(result);
  return result;
}

}  // namespace sonmill
