#include "worker/rename_jobs.h"

#include "entry/review_entries.h"
#include "worker/karaoke_provider.h"
#include "worker/read_metadata.h"
#include "worker/supported_formats.h"
#include "worker/tag_requests.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

namespace sonmill {
namespace {

const QStringList& cdgCaseForms() {
  static const QStringList forms{"cdg", "cdG", "cDg", "cDG", "Cdg", "CdG", "CDg", "CDG"};
  return forms;
}

bool existsOrIsLink(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Every case form of the audio file's ".cdg" companion, one entry per file.
QStringList pairedCdgCandidates(const QString& audioPath) {
  const QFileInfo audio(audioPath);
  const QString stem = audio.absolutePath() + '/' + audio.completeBaseName() + '.';
  QStringList taken;
  for (const QString& form : cdgCaseForms()) {
    const QString candidate = stem + form;
    if (!existsOrIsLink(candidate)) continue;
    const bool known = std::any_of(taken.begin(), taken.end(),
                                   [&](const QString& other) { return sameFile(other, candidate); });
    if (!known) taken.append(candidate);
  }
  return taken;
}

// The CD+G step of one ready-to-be item: empty when the item may go on.
QString pairCdg(RenameItem& item, bool renamePairedCdg, const CancelFlagRef& cancel) {
  const RenamePair& audio = item.pairs.first();
  const QStringList candidates = pairedCdgCandidates(audio.from);
  if (candidates.size() > 1)
    return QStringLiteral("Multiple paired CDG candidates. Resolve the pair individually first.");
  if (candidates.isEmpty()) return {};
  if (!renamePairedCdg) {
    item.row.insert("sidecar", "Paired CDG will stay at its old name (pairing will be broken).");
    return {};
  }
  const QFileInfo cdg(candidates.first());
  const QFileInfo target(audio.to);
  RenamePair pair{cdg.filePath(), target.absolutePath() + '/' + target.completeBaseName() + '.' + cdg.suffix(), {}, 0};
  QString refusal = admitRenameSource(pair.from, pair.digest, pair.size, cancel);
  if (refusal.isEmpty()) refusal = checkRenamePair(pair, cancel);
  if (!refusal.isEmpty()) return QStringLiteral("CDG: ") + refusal;
  if (pair.to != pair.from) item.pairs.append(pair);
  item.row.insert("sidecar", cdg.fileName() + QStringLiteral(" → ") + QFileInfo(pair.to).fileName());
  return {};
}

// Works out one file's item; the row's message says why it is not ready.
RenameItem reviewOne(const QString& path, int index, const QVariantMap& rules, bool renamePairedCdg,
                     QSet<QString>& seen, const CancelFlagRef& cancel) {
  RenameItem item;
  item.row = renameRow(path, path);
  const auto blocked = [&item](const QString& message) {
    item.row.insert("message", message);
    return item;
  };
  const QFileInfo info(path);
  const QString key = renamePathKey(path);
  if (!supportedExtensions().contains(info.suffix().toLower()) || seen.contains(key))
    return blocked(QStringLiteral("Choose unique supported audio files."));
  seen.insert(key);
  QByteArray digest;
  qint64 size = 0;
  const QString refusal = admitRenameSource(path, digest, size, cancel);
  if (!refusal.isEmpty()) return blocked(refusal);
  QVariantMap fields;
  if (!rules.value("template").toString().isEmpty()) {
    const FileResult read = readMetadata(path, cancel);
    if (!read.ok) return blocked(read.message);
    if (read.snapshot.identity != digest) return blocked(QStringLiteral("Source changed during preview."));
    fields = withKaraokeProvider(read.snapshot.fields, read.snapshot.originalMetadata);
  }
  const QVariantMap reply = smartFilenameRequest(info.fileName(), rules, fields, index);
  if (reply.value("ok") != QVariant(true)) return blocked(reply.value("error").toString());
  const QString target = info.absolutePath() + '/' + reply.value("filename").toString();
  item.row = renameRow(path, target);
  if (target == path) {
    item.row.insert("status", "Unchanged");
    item.row.insert("message", "No rename needed.");
    return item;
  }
  item.pairs.append({path, target, digest, size});
  QString problem = checkRenamePair(item.pairs.first(), cancel);
  if (problem.isEmpty()) problem = pairCdg(item, renamePairedCdg, cancel);
  if (!problem.isEmpty()) return blocked(problem);
  item.ready = true;
  item.row.insert("status", "Ready");
  item.row.insert("message", "Extension and complete file bytes preserved.");
  return item;
}

}  // namespace

QVariantMap smartFilenameRequest(const QString& name, const QVariantMap& rules, const QVariantMap& fields, int index) {
  return askTagLibrary(kolo_filename_request,
                       {{"action", "smart"}, {"name", name}, {"rules", rules}, {"fields", fields}, {"index", index}});
}

RenameResult reviewRenames(const QStringList& paths, const QVariantMap& rules, bool renamePairedCdg,
                           const CancelFlagRef& cancel) {
  RenameResult result;
  if (paths.isEmpty() || paths.size() > kMaxRenameFiles) {
    result.error = QStringLiteral("Choose between 1 and 128 audio files.");
    return result;
  }
  QSet<QString> seen;
  for (int index = 0; index < paths.size(); ++index) {
    if (cancelRequested(cancel)) {
      result.error = QStringLiteral("Preview cancelled. No files renamed.");
      return result;
    }
    result.items.append(reviewOne(paths[index], index, rules, renamePairedCdg, seen, cancel));
  }
  blockRenameCollisions(result);
  return result;
}

}  // namespace sonmill
