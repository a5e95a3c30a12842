// The rename jobs: the review that proposes new names from the tags, the
// apply that moves files without ever replacing one, and the undo review.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace sonmill {

struct RenamePair {
  QString from;
  QString to;
  QByteArray digest;
  qint64 size = 0;
};

struct RenameItem {
  QList<RenamePair> pairs;
  QVariantMap row;
  bool ready = false;
};

struct RenameResult {
  QList<RenameItem> items;
  QList<RenameItem> journal;
  QVariantMap movedPaths;
  QString error;
};

inline constexpr int kMaxRenameFiles = 128;

// The file system calls a rename makes. Tests replace them to stand in for a
// case-insensitive folder, which this platform cannot mount.
struct RenameFileSystem {
  // Moves without replacing; false when the destination exists.
  std::function<bool(const QString& from, const QString& to)> move;
  std::function<bool(const QString& first, const QString& second)> sameFile;
};
const RenameFileSystem& systemRenameFileSystem();

// True when both paths name one existing file (links followed).
bool sameFile(const QString& first, const QString& second);

// Unicode NFC, then case-folded: two paths with one key name one file on a
// case-insensitive folder.
QString renamePathKey(const QString& path);

// Empty when admitted (digest and size then set), else the refusal sentence.
QString admitRenameSource(const QString& path, QByteArray& digest, qint64& size, const CancelFlagRef& cancel);

QString checkRenamePair(const RenamePair& pair, const CancelFlagRef& cancel,
                        const RenameFileSystem& files = systemRenameFileSystem());

QVariantMap renameRow(const QString& source, const QString& target);

void blockRenameCollisions(RenameResult& result);

QVariantMap smartFilenameRequest(const QString& name, const QVariantMap& rules, const QVariantMap& fields, int index);

RenameResult reviewRenames(const QStringList& paths, const QVariantMap& rules, bool renamePairedCdg,
                           const CancelFlagRef& cancel);

// Empty on success, else a sentence; `output` always tells where the file is.
QString renameWithoutOverwrite(const RenamePair& pair, QString& output,
                               const RenameFileSystem& files = systemRenameFileSystem());

RenameResult applyRenames(const QList<RenameItem>& items, const CancelFlagRef& cancel,
                          const RenameFileSystem& files = systemRenameFileSystem());

RenameResult reviewRenameUndo(const QList<RenameItem>& journal, const CancelFlagRef& cancel);

}  // namespace sonmill
