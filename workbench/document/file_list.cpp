#include "document/file_list.h"

#include "worker/supported_formats.h"

#include <QFileInfo>
#include <QUrl>

namespace sonmill {

FileSelection chooseAudioFiles(const QVariantList& urls) {
  FileSelection selection;
  if (urls.size() > kMaxListedFiles) {
    selection.status = QStringLiteral("Choose at most 1,000 audio files.");
    return selection;
  }
  for (const QVariant& entry : urls) {
    const QUrl url = entry.toUrl();
    const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : QString());
    if (!url.isLocalFile() || info.isSymLink() || !info.isFile() || !info.isReadable() ||
        !supportedExtensions().contains(info.suffix().toLower())) {
      selection.chosen.clear();
      selection.status = QStringLiteral("Choose readable local audio files.");
      selection.error = QStringLiteral("The selection includes an unsupported, missing or symbolic-link file.");
      return selection;
    }
    const QString canonical = info.canonicalFilePath();
    if (!selection.chosen.contains(canonical)) selection.chosen.append(canonical);
  }
  selection.ok = true;
  return selection;
}

std::optional<QStringList> candidateFileList(const QStringList& current, const QStringList& chosen, bool append) {
  QStringList candidate = append ? current : QStringList();
  for (const QString& path : chosen)
    if (!candidate.contains(path)) candidate.append(path);
  if (candidate.size() > kMaxListedFiles) return std::nullopt;
  return candidate;
}

QVariantList fileRows(const QStringList& paths) {
  QVariantList rows;
  rows.reserve(paths.size());
  for (const QString& path : paths) {
    const QFileInfo info(path);
    rows.append(QVariantMap{{"path", path}, {"name", info.fileName()}, {"folder", info.absolutePath()}});
  }
  return rows;
}

QStringList replaceListedPath(const QStringList& list, const QString& oldPath, const QString& newPath) {
  QStringList result;
  result.reserve(list.size());
  for (const QString& path : list) {
    if (path == oldPath)
      result.append(newPath);
    else if (path != newPath)
      result.append(path);
  }
  return result;
}

}  // namespace sonmill
