#include "worker/rename_jobs.h"

#include "worker/publish_file.h"
#include "worker/sha256.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace sonmill {
namespace {

constexpr qint64 kMaxRenameSize = 4294967296LL;
constexpr qint64 kReadPiece = 1048576;

// The folder text as given, without cleaning: a name with "/" or ".." in it
// never lands in the same folder as its source.
QString folderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString canonicalFolder(const QString& folder) {
  char resolved[PATH_MAX];
  if (!::realpath(QFile::encodeName(folder).constData(), resolved)) return {};
  return QFile::decodeName(resolved);
}

bool linkStatus(const QString& path, struct stat& status) {
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

}  // namespace

const RenameFileSystem& systemRenameFileSystem() {
  static const RenameFileSystem files{publishWithoutReplacing, sameFile};
  return files;
}

bool sameFile(const QString& first, const QString& second) {
  struct stat a {};
  struct stat b {};
  return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
         ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString renamePathKey(const QString& path) { return path.normalized(QString::NormalizationForm_C).toCaseFolded(); }

QString admitRenameSource(const QString& path, QByteArray& digest, qint64& size, const CancelFlagRef& cancel) {
  struct stat status {};
  if (!path.startsWith('/') || !linkStatus(path, status) || !S_ISREG(status.st_mode))
    return QStringLiteral("Choose a regular local file; symbolic links are refused.");
  if (::stat(QFile::encodeName(path).constData(), &status) != 0 || status.st_nlink != 1)
    return QStringLiteral("Hard-linked files or unreadable link identities cannot be renamed.");
  const QString folder = folderOf(path);
  if (canonicalFolder(folder) != folder)
    return QStringLiteral("Open the file from its real folder, without symbolic-link folders.");
  size = status.st_size;
  if (size > kMaxRenameSize) return QStringLiteral("File exceeds the 4 GiB limit.");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  Sha256 hash;
  qint64 total = 0;
  QByteArray piece(kReadPiece, Qt::Uninitialized);
  for (;;) {
    if (cancelRequested(cancel)) return kCancelledMessage;
    const qint64 got = file.read(piece.data(), kReadPiece);
    if (got < 0 || (got == 0 && file.error() != QFileDevice::NoError)) return file.errorString();
    if (got == 0) break;
    hash.add(QByteArrayView(piece.constData(), got));
    total += got;
  }
  if (total != size || file.size() != size) return QStringLiteral("File changed while being read.");
  digest = hash.result();
  return {};
}

QString checkRenamePair(const RenamePair& pair, const CancelFlagRef& cancel, const RenameFileSystem& files) {
  QByteArray digest;
  qint64 size = 0;
  const QString refusal = admitRenameSource(pair.from, digest, size, cancel);
  if (!refusal.isEmpty()) return refusal;
  if (digest != pair.digest || size != pair.size) return QStringLiteral("Source changed since preview. Preview again.");
  if (folderOf(pair.to) != folderOf(pair.from) || QFileInfo(pair.to).fileName().isEmpty())
    return QStringLiteral("Renames must stay in the same folder.");
  struct stat status {};
  if (linkStatus(pair.to, status) && (S_ISLNK(status.st_mode) || !files.sameFile(pair.from, pair.to)))
    return QStringLiteral("Destination already exists. Nothing is overwritten.");
  return {};
}

QVariantMap renameRow(const QString& source, const QString& target) {
  return {{"source", source},
          {"target", target},
          {"before", QFileInfo(source).fileName()},
          {"after", QFileInfo(target).fileName()},
          {"folder", QFileInfo(source).absolutePath()},
          {"status", "Blocked"},
          {"message", QString()},
          {"sidecar", QString()}};
}

void blockRenameCollisions(RenameResult& result) {
  QHash<QString, QList<qsizetype>> sources;
  QHash<QString, QList<qsizetype>> destinations;
  for (qsizetype at = 0; at < result.items.size(); ++at) {
    if (!result.items[at].ready) continue;
    for (const RenamePair& pair : result.items[at].pairs) {
      sources[renamePathKey(pair.from)].append(at);
      destinations[renamePathKey(pair.to)].append(at);
    }
  }
  QSet<qsizetype> colliding;
  for (const auto* table : {&sources, &destinations})
    for (const QList<qsizetype>& positions : *table)
      if (positions.size() > 1) colliding.unite(QSet<qsizetype>(positions.begin(), positions.end()));
  for (const qsizetype at : colliding) {
    RenameItem& item = result.items[at];
    item.ready = false;
    item.row.insert("status", "Blocked");
    item.row.insert("message", "Two selected files share a source or destination name. Adjust the rules or scope.");
  }
}

}  // namespace sonmill
